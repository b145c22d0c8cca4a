#ifndef VARNEL_TRASH_MOVE_H
#define VARNEL_TRASH_MOVE_H

#include <SupportDefs.h>

struct entry_ref;

// Moves the entry (a link itself, never its target) into the user's trash,
// with the trash's record of where it came from. A name taken in the trash
// is tried again as "NAME copy 1", "NAME copy 2"...; the entry goes straight
// to its trash name, so it is never renamed where it stands. B_OK only when
// the entry left its folder; B_NAME_TOO_LONG when the next trash name would
// not fit in a file name; otherwise the file system's refusal (another
// volume, permission...).
status_t MoveToTrash(const entry_ref& ref);

#endif
