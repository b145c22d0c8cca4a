#include "TrashMove.h"

#include <Directory.h>
#include <Entry.h>
#include <FindDirectory.h>
#include <Path.h>

#include <cstdio>

#include "Outcome.h"

namespace {

status_t TryMoveToTrash(const entry_ref& ref)
{
	BEntry entry(&ref, false);
	BPath trashPath;
	BDirectory trash;
	status_t result = entry.InitCheck();
	if (result == B_OK)
		result = find_directory(B_TRASH_DIRECTORY, &trashPath, false);
	if (result == B_OK)
		result = trash.SetTo(trashPath.Path());
	if (result != B_OK)
		return result;

	result = entry.MoveTo(&trash, ref.name, false);
	char trashName[B_FILE_NAME_LENGTH];
	for (int copy = 1; result == B_FILE_EXISTS; copy++) {
		int length = std::snprintf(trashName, sizeof(trashName), "%s copy %d", ref.name, copy);
		if (length >= int(sizeof(trashName)))
			return B_NAME_TOO_LONG;
		result = entry.MoveTo(&trash, trashName, false);
	}
	return result;
}

}

bool MoveToTrash(const entry_ref& ref)
{
	status_t result = TryMoveToTrash(ref);
	if (result != B_OK) {
		GvOutcome outcome("moved to the trash");
		outcome.Failed(ref.name, result);
		outcome.Tell();
	}
	return result == B_OK;
}
