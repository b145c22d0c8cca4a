#include "ops/CopyWindow.h"

#include <Directory.h>
#include <Entry.h>
#include <FindDirectory.h>
#include <Path.h>
#include <StatusBar.h>

namespace {
const rgb_color kDeletingRed = { 200, 0, 0, 255 };
}

int32 CopyWindow::EmptyTrash()
{
	BPath trashPath;
	if (find_directory(B_TRASH_DIRECTORY, &trashPath, false) != B_OK)
		return GV_DONE;
	BDirectory trash(trashPath.Path());
	entry_ref trashRef;
	if (trash.InitCheck() != B_OK || get_ref_for_path(trashPath.Path(), &trashRef) != B_OK)
		return GV_DONE;
	fTopName = "Trash";
	outcome = GvOutcome("deleted");

	// Reset, maximum and colour in this order, each applied before the next;
	// the window shows from the reset on, while the trash is counted.
	if (Lock()) {
		bar->Reset("Deleting ", " items remaining");
		Unlock();
	}
	Show();
	_SetItems(CountEntries(&trashRef, true));
	if (Lock()) {
		bar->SetBarColor(kDeletingRed);
		Unlock();
	}
	if (!cancel && BPrivate::empty_folder(trash, *this) != B_CANCELED)
		return GV_DONE;
	outcome.Stopped("Emptying the trash was stopped: what was not deleted yet is still in "
		"the trash.");
	return GV_CANCELLED;
}
