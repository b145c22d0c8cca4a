// Copying one file, or a folder's whole tree, with the bar following.

#include "ops/CopyWindow.h"

#include <Directory.h>
#include <Entry.h>
#include <Path.h>
#include <StatusBar.h>

int32 CopyWindow::RunSingleCopy(BPath* source, BDirectory* folder, const char* name)
{
	fTopName = name;
	// The file a link leads to.
	BEntry file(source->Path(), true);
	struct stat st;
	status_t status = file.GetStat(&st);
	if (status != B_OK) {
		Failed(name, status);
		return GV_NOTHING_DONE;
	}
	if (Lock()) {
		bar->SetText(source->Leaf());
		bar->SetTrailingText("1");
		bar->SetMaxValue(float(st.st_size));
		Unlock();
	}
	Show();
	fCountsBytes = true;
	status = BPrivate::copy_file(file, *folder, name, *this);
	fCountsBytes = false;
	if (status == B_CANCELED) {
		outcome.Stopped(("The copy was stopped: \"" + fTopName + "\" was not copied.").c_str());
		return GV_CANCELLED;
	}
	return status == B_OK ? 1 : 0;
}

int32 CopyWindow::RunTreeCopy(const entry_ref* source, const entry_ref* destination)
{
	fTopName = source->name;
	// On screen while the tree is counted, which Escape stops too.
	Show();
	_SetItems(CountEntries(source));
	BDirectory from(source);
	BDirectory to(destination);
	status_t status = B_CANCELED;
	if (!cancel) {
		status = from.InitCheck() == B_OK && to.InitCheck() == B_OK
			? BPrivate::copy_tree(from, to, *this) : from.InitCheck();
		if (status != B_OK && status != B_CANCELED)
			Failed("", status);
	}
	if (Lock()) {
		bar->SetText("");
		Unlock();
	}
	if (status != B_CANCELED)
		return GV_DONE;
	outcome.Stopped(("The copy was stopped: \"" + fTopName + "\" is incomplete.").c_str());
	return GV_CANCELLED;
}
