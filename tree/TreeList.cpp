// The two chains of rows: the full depth-first list and the chain of shown
// rows threaded through it. A collapsed folder's nextVisible skips its
// subtree, whose own links stay as they were, so opening it again brings the
// rows back as they were shown.

#include "GvTreeView.h"

#include <Directory.h>
#include <Window.h>

#include <algorithm>

#include "FolderItem.h"
#include "GvRenView.h"

FolderItem* GvTreeView::_LastOf(FolderItem* item)
{
	FolderItem* last = item;
	while (last->next != NULL && last->next->level > item->level)
		last = last->next;
	return last;
}

FolderItem* GvTreeView::_After(FolderItem* item)
{
	return _LastOf(item)->next;
}

FolderItem* GvTreeView::_FindChild(FolderItem* parent, const entry_ref* ref)
{
	for (FolderItem* item = parent->next; item != NULL && item->level > parent->level;
			item = item->next) {
		if (item->level == parent->level + 1 && item->ref == *ref)
			return item;
	}
	return NULL;
}

bool GvTreeView::_Contains(FolderItem* item, const FolderItem* inner)
{
	for (FolderItem* row = item; row != NULL && (row == item || row->level > item->level);
			row = row->next) {
		if (row == inner)
			return true;
	}
	return false;
}

FolderItem* GvTreeView::_ParentOf(FolderItem* item)
{
	FolderItem* parent = item->prev;
	while (parent != NULL && parent->level >= item->level)
		parent = parent->prev;
	return parent;
}

// Every row whose chain goes from the point after last to from goes to to
// instead: last itself, and those of its ancestors at least as deep as level,
// which reach that point only when they are collapsed.
void GvTreeView::_Relink(FolderItem* last, int32 level, FolderItem* from, FolderItem* to)
{
	if (last->nextVisible == from)
		last->nextVisible = to;
	int32 depth = last->level;
	for (FolderItem* ancestor = last->prev; ancestor != NULL && depth > level;
			ancestor = ancestor->prev) {
		if (ancestor->level >= depth)
			continue;
		depth = ancestor->level;
		if (depth >= level && ancestor->nextVisible == from)
			ancestor->nextVisible = to;
	}
}

// Inserts item into the full list right after after, which ends a subtree
// (it has no children of its own).
void GvTreeView::_Link(FolderItem* after, FolderItem* item)
{
	FolderItem* following = after->next;
	item->prev = after;
	item->next = following;
	item->nextVisible = following;
	_Relink(after, item->level, following, item);
	after->next = item;
	if (following != NULL)
		following->prev = item;
}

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
	// A row added reaches the scroll range at once, whatever added it.
	AdjustScrollBars(Bounds().Width(), Bounds().Height());
	_CheckEditorRow();
}

void GvTreeView::_CountChildren(FolderItem* parent)
{
	int32 count = 0;
	for (FolderItem* item = parent->next; item != NULL && item->level > parent->level;
			item = item->next) {
		if (item->level == parent->level + 1)
			count++;
	}
	if (parent->subdirsRead || count > parent->subdirCount)
		parent->subdirCount = count;
}

// The editor stays at the place it was opened at; once rows above or at it
// come or go, it would stand over another folder.
void GvTreeView::_CheckEditorRow()
{
	if (renameView->Parent() != this)
		return;
	FolderItem* item = ItemAt(_RowAt(renameView->Frame().top));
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
		return 0;
	if (after == NULL) {
		if (first != NULL)
			return 2;
		first = item;
	} else
		_Link(after, item);
	_CountRows();
	return 1;
}

int32 GvTreeView::AddUnder(FolderItem* parent, FolderItem* item)
{
	if (parent == NULL)
		return 2;
	if (item == NULL)
		return 0;
	_Link(_LastOf(parent), item);
	_CountRows();
	return 1;
}

int32 GvTreeView::RemoveItem(FolderItem* item)
{
	if (item == NULL)
		return 2;

	bool selectionGoes = _Contains(item, selected);
	FolderItem* following = _After(item);
	FolderItem* parent = _ParentOf(item);
	if (parent != NULL)
		parent->RemoveSubdir();

	if (item->prev != NULL)
		_Relink(item->prev, item->level, item, following);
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
	return 1;
}

void GvTreeView::RemoveAll()
{
	RemoveChild(renameView);
	while (first != NULL) {
		FolderItem* old = first;
		first = _After(old);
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
		return 2;
	int32 result = AddSubdirs(item);
	if (result == 1)
		_Open(item);
	return result;
}

int32 GvTreeView::Collapse(FolderItem* item)
{
	if (item == NULL)
		return 2;
	if (item->expanded) {
		FolderItem* after = item->nextVisible;
		while (after != NULL && after->level > item->level)
			after = after->nextVisible;
		item->nextVisible = after;
		item->expanded = false;
		_CountRows();
	}
	return 1;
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
	FolderItem* child = _FindChild(parent, ref);
	if (child == NULL) {
		child = new FolderItem(ref, parent->level + 1, _StatusFor(ref, parent));
		_Link(_LastOf(parent), child);
		_CountChildren(parent);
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
	if (AddSubdirs(item) == 1)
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
