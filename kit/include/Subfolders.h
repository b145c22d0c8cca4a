#ifndef _SUBFOLDERS_H
#define _SUBFOLDERS_H

#include <SupportDefs.h>

class BDirectory;
struct entry_ref;

namespace BPrivate {

// The next subfolder of folder in its walk (links are not folders), as
// GetNextRef would give it after the files and links before it; then
// B_ENTRY_NOT_FOUND. The type the file system reads with each name decides,
// so that only an entry of unknown type costs a stat. Not part of the
// platform's API: the tree's rows count and read subfolders this way.
status_t get_next_subfolder(BDirectory& folder, entry_ref* ref);

}

#endif
