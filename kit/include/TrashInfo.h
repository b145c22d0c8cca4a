#ifndef _TRASH_INFO_H
#define _TRASH_INFO_H

#include <ctime>

#include <SupportDefs.h>

class BPath;
struct entry_ref;

// Not part of the platform's API: what the freedesktop.org record of an
// entry of the home trash (info/NAME.trashinfo, as any program writes it)
// says. origin is the path the entry had, deleted when it went to the trash
// (local time). B_ENTRY_NOT_FOUND for an entry not directly in the home
// trash's files folder, or without a record; B_BAD_DATA for a record
// without an absolute path.
status_t get_trash_origin(const entry_ref* trashed, BPath* origin, time_t* deleted);

#endif
