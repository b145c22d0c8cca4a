#ifndef _PATH_ESCAPE_H
#define _PATH_ESCAPE_H

#include <string>

// Not part of the platform's API: the escaping of paths in file:// URIs and
// in the freedesktop.org trash records, byte for byte, so that names that
// are not UTF-8 survive.

// Every byte but letters, digits, "-", ".", "_", "~" and "/" as %XX.
std::string escape_path(const std::string& path);
// The escaping undone; false for an escape that is not two hex digits, or
// that stands for a NUL byte, which no path holds.
bool unescape_path(const std::string& escaped, std::string* path);

#endif
