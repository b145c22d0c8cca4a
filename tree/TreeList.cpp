// The tree's rows as a list: adding, removing, finding, expanding and
// collapsing them through their chains (RowChain), and showing a folder.

#include "tree/GvTreeView.h"

#include <Debug.h>
#include <Directory.h>
#include <Window.h>

#include <algorithm>

#include "panes/GvRenView.h"
#include "tree/FolderItem.h"
#include "tree/RowChain.h"

// Counted from the chain itself, so that the count stays exact whatever
// part of the list a change touched, hidden rows included.
void GvTreeView::_CountRows()
{
	int32 count = 0;
	widestRow = 0;
	for (FolderItem* item = first; item != NULL; item = item->nextVisible) {
		count++;
		if (item->textWidth == 0)
			_Measure(item);
		widestRow = std::max(widestRow, _RowRight(item));
	}
	lastVisible = count - 1;
	VARNEL_EXPENSIVE_ASSERT(RowChain::Holds(first));
	_FollowShown();
	// A row added reaches the scroll range at once, whatever added it.
	AdjustScrollBars(Bounds().Width(), Bounds().Height());
	_CheckEditorRow();
}

// The editor stays at the place it was opened at; once rows above or at it
// come or go, it would stand over another folder.
void GvTreeView::_CheckEditorRow()
{
	if (renameView->Parent() != this)
		return;
	FolderItem* item = ItemAt(TreeGeometry::RowAt(renameView->Frame().top));
	if (item == NULL || item->ref != renameRef)
		renameView->Close();
}

void GvTreeView::_Open(FolderItem* item)
{
	item->expanded = true;
	item->nextVisible = item->next;
	_CountRows();
}

int32 GvTreeView::AddItem(FolderItem* after, FolderItem* item)
{
	if (item == NULL)
		return GV_NOTHING_DONE;
	if (after == NULL) {
		if (first != NULL)
			return GV_INVALID_ARGUMENT;
		first = item;
	} else
		RowChain::Link(after, item);
	_CountRows();
	return GV_DONE;
}

int32 GvTreeView::AddUnder(FolderItem* parent, FolderItem* item)
{
	if (parent == NULL)
		return GV_INVALID_ARGUMENT;
	if (item == NULL)
		return GV_NOTHING_DONE;
	RowChain::Link(RowChain::LastOf(parent), item);
	_CountRows();
	return GV_DONE;
}

int32 GvTreeView::RemoveItem(FolderItem* item)
{
	if (item == NULL)
		return GV_INVALID_ARGUMENT;

	bool selectionGoes = RowChain::Contains(item, selected);
	FolderItem* following = RowChain::After(item);
	FolderItem* parent = RowChain::ParentOf(item);
	if (parent != NULL)
		parent->RemoveSubdir();

	if (item->prev != NULL)
		RowChain::Relink(item->prev, item->level, item, following);
	if (item == first)
		first = following;
	delete item;
	_CountRows();

	if (first == NULL)
		selected = NULL;
	else if (selectionGoes) {
		selected = NULL;
		Select(0);
	}
	return GV_DONE;
}

void GvTreeView::RemoveAll()
{
	RemoveChild(renameView);
	while (first != NULL) {
		FolderItem* old = first;
		first = RowChain::After(old);
		delete old;
	}
	lastVisible = -1;
	selected = NULL;
	widestRow = 0;
}

FolderItem* GvTreeView::ItemAt(int32 index)
{
	if (index < 0 || index > lastVisible)
		return NULL;
	FolderItem* item = first;
	for (int32 i = 0; i < index && item != NULL; i++)
		item = item->nextVisible;
	return item;
}

int32 GvTreeView::IndexOf(FolderItem* item)
{
	if (item == NULL)
		return -1;
	int32 index = 0;
	for (FolderItem* row = first; row != NULL; row = row->nextVisible, index++) {
		if (row == item)
			return index;
	}
	return -1;
}

FolderItem* GvTreeView::FindItem(const entry_ref* ref)
{
	if (ref == NULL)
		return NULL;
	for (FolderItem* item = first; item != NULL; item = item->next) {
		if (item->ref == *ref)
			return item;
	}
	return NULL;
}

FolderItem* GvTreeView::FindLast()
{
	FolderItem* last = first;
	while (last != NULL && last->next != NULL)
		last = last->next;
	return last;
}

int32 GvTreeView::Expand(FolderItem* item)
{
	if (item == NULL)
		return GV_INVALID_ARGUMENT;
	int32 result = AddSubdirs(item);
	if (result == GV_DONE)
		_Open(item);
	return result;
}

int32 GvTreeView::Collapse(FolderItem* item)
{
	if (item == NULL)
		return GV_INVALID_ARGUMENT;
	if (item->expanded) {
		FolderItem* after = item->nextVisible;
		while (after != NULL && after->level > item->level)
			after = after->nextVisible;
		item->nextVisible = after;
		item->expanded = false;
		_CountRows();
	}
	return GV_DONE;
}

// The child is looked for in the whole list, not only among the rows shown,
// so that a folder whose reading failed once never gets a row twice; the
// parent ends up open in every case.
FolderItem* GvTreeView::FindItemUnder(FolderItem* parent, const entry_ref* ref)
{
	if (parent == NULL || ref == NULL)
		return NULL;
	if (parent->status == GV_FOLDER_TRASH)
		return parent;

	AddSubdirs(parent);
	FolderItem* child = RowChain::FindChild(parent, ref);
	if (child == NULL) {
		_AddChildren(parent, { *ref });
		child = RowChain::FindChild(parent, ref);
	}
	_Open(parent);
	return child;
}

FolderItem* GvTreeView::ExpandParentItem(FolderItem* root, BEntry* entry)
{
	entry_ref ref;
	if (root == NULL || entry == NULL || entry->GetRef(&ref) != B_OK)
		return NULL;
	BDirectory folder(entry);
	if (folder.IsRootDirectory()) {
		// The climb stops at the root of the entry's own volume, which must
		// be the volume of root.
		struct stat st;
		return folder.GetStat(&st) == B_OK && st.st_dev == root->device ? root : NULL;
	}

	BEntry parentEntry;
	if (entry->GetParent(&parentEntry) != B_OK)
		return NULL;
	*entry = parentEntry;
	FolderItem* parent = ExpandParentItem(root, entry);
	if (parent == NULL)
		return NULL;
	return FindItemUnder(parent, &ref);
}

status_t GvTreeView::FindAndOpen(const entry_ref* ref, int32 device)
{
	if (ref == NULL)
		return B_BAD_VALUE;
	// A folder that has gone gets no row.
	BDirectory folder(ref);
	if (folder.InitCheck() != B_OK)
		return folder.InitCheck();
	BEntry entry(ref);

	FolderItem* item = _VolumeRow(device);
	if (item == NULL)
		return B_NAME_NOT_FOUND;
	if (AddSubdirs(item) == GV_DONE)
		_Open(item);
	if (!folder.IsRootDirectory()) {
		BEntry parentEntry;
		item = entry.GetParent(&parentEntry) == B_OK
			? ExpandParentItem(item, &parentEntry) : NULL;
		item = FindItemUnder(item, ref);
	}
	if (item == NULL)
		return B_ENTRY_NOT_FOUND;

	int32 index = IndexOf(item);
	Invalidate();
	if (Window() != NULL)
		Window()->UpdateIfNeeded();

	BPoint origin = _RowOrigin(item, index);
	if (origin.y + 20 > Frame().bottom)
		ScrollTo(0, origin.y);
	Select(index);
	return B_OK;
}
