#ifndef KIT_PRIVATE_MIME_GLOBS_H
#define KIT_PRIVATE_MIME_GLOBS_H

namespace BPrivate {

// Whether any file name pattern of the shared MIME database could match
// name. A false answer is certain: GIO's guess from such a name alone is
// "application/octet-stream", and asking it costs more than a folder entry's
// lstat. Where the database cannot be read as patterns (no globs2 file
// beside a cache or an old globs file), every name may match.
bool NameMayHaveType(const char* name);

}

#endif
