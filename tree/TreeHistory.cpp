// Walking through folders from the keyboard: up to the parent, and back
// and forward through the folders shown.

#include "tree/GvTreeView.h"

#include <Entry.h>

#include "tree/FolderItem.h"

void GvTreeView::ShowParent()
{
	// Volumes stand side by side in the tree: a root has no parent row.
	if (selected == NULL || selected->isVolume)
		return;
	BEntry entry(&selected->ref);
	BEntry parent;
	entry_ref parentRef;
	if (entry.GetParent(&parent) == B_OK && parent.GetRef(&parentRef) == B_OK)
		FindAndOpen(&parentRef, selected->device);
}

// Folders that can no longer be shown (gone, or their volume unmounted)
// are skipped and forgotten.
void GvTreeView::GoThroughShown(int32 step)
{
	while (true) {
		int64 index = int64(shownIndex) + step;
		if (index < 0 || index >= int64(shownFolders.size()))
			return;
		const ShownFolder folder = shownFolders[index];
		// Set first: showing the folder remembers it only when it is new.
		size_t current = shownIndex;
		shownIndex = size_t(index);
		if (FindAndOpen(&folder.ref, folder.device) == B_OK)
			return;
		shownIndex = current;
		shownFolders.erase(shownFolders.begin() + index);
		if (step < 0)
			shownIndex--;
	}
}

// As in a web browser, a folder shown anew drops those ahead of the
// current one.
void GvTreeView::_RememberShown(const FolderItem* item)
{
	if (!shownFolders.empty()) {
		if (shownFolders[shownIndex].ref == item->ref)
			return;
		shownFolders.resize(shownIndex + 1);
	}
	shownFolders.push_back({item->ref, item->device});
	shownIndex = shownFolders.size() - 1;
}
