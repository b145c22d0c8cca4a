#ifndef VARNEL_TRASH_MOVE_H
#define VARNEL_TRASH_MOVE_H

#include <string>

#include <SupportDefs.h>

struct entry_ref;

// Moves the entry (a link itself, never its target) into the user's trash,
// with the trash's record of where it came from. A name taken in the trash
// is tried again as "NAME copy 1", "NAME copy 2"...; a name too long for
// the trash is cut at the end of its stem, never inside a character, its
// extension kept, while its record keeps the full original path. The entry
// goes straight to its trash name, so it is never renamed where it stands.
// Whether the entry left its folder; when it did not (another volume,
// permission, a volume mounted inside a folder...), the user is told why
// in an alert that the calling thread waits for. trashed, when given, is
// set to where the entry went.
bool MoveToTrash(const entry_ref& ref, entry_ref* trashed = NULL);
// The same, telling nothing: B_OK, or why the entry stayed.
status_t TryMoveToTrash(const entry_ref& ref, entry_ref* trashed = NULL);
// Why the entry could not go to the trash as it stands; NULL when it could.
const char* WhyNotTrashable(const entry_ref& ref);

// The name of the given attempt at a free name: name itself first, then
// "NAME copy 1", "NAME copy 2"..., each cut to at most longest bytes at the
// end of its stem, its extension kept.
std::string NumberedName(const char* name, int attempt, size_t longest);

#endif
