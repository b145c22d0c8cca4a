// The selected row, the keys and clicks the file list answers, opening a
// row and the start of a rename.

#include "files/GvFilesView.h"

#include <Alert.h>
#include <Message.h>
#include <Messenger.h>
#include <Path.h>
#include <Roster.h>
#include <Window.h>
#include <fs_info.h>

#include <algorithm>

#include "files/FileItem.h"
#include "panes/Commands.h"
#include "panes/GvRenView.h"
#include "panes/GvScrollView.h"

int32 GvFilesView::Select(int32 index)
{
	// An empty list has no row to select.
	if (first == NULL)
		return GV_INVALID_ARGUMENT;
	// Back to one row: the header and the outline are the ones UnSelect leaves.
	if (selected != NULL || selectionCount > 0)
		UnSelect();
	// Past either end the first row is selected: Down on the last wraps.
	if (index < 0 || index > lastIndex)
		index = 0;
	// After the clamp the index is in range: with lastIndex 4, index 5 or -1 becomes 0.
	FileItem* item = rows[index];
	selected = anchor = item;
	// The row is marked before it is drawn, so it is drawn selected.
	_Mark(item, true);
	_DrawRow(item);

	ScrollRowIntoView(FilesGeometry::RowTop(index), index == 0);
	return GV_DONE;
}

int32 GvFilesView::SelectedRow()
{
	// IndexOf gives -1 when there is no focused row or it is no longer among the rows.
	return IndexOf(selected);
}

int32 GvFilesView::LastRow()
{
	return lastIndex;
}

std::string GvFilesView::RowName(int32 index)
{
	FileItem* item = ItemAt(index);
	return item != NULL ? item->ref.name : "";
}

void GvFilesView::UnSelect()
{
	int32 before = selectionCount;
	// A pointer that no longer matches its row in rows is not drawn.
	FileItem* focused = IndexOf(selected) >= 0 ? selected : NULL;
	selected = NULL;
	// With several rows selected every row is unmarked and the whole view is redrawn; with one,
	// only the focused row is redrawn.
	if (before > 1) {
		for (FileItem* row : rows)
			_Mark(row, false);
		Invalidate();
	} else if (focused != NULL) {
		_Mark(focused, false);
		_DrawRow(focused);
	}
	_SelectionChanged(before);
}

void GvFilesView::ToggleRow(int32 index)
{
	FileItem* item = ItemAt(index);
	if (item == NULL)
		return;
	int32 before = selectionCount;
	FileItem* focused = IndexOf(selected) >= 0 ? selected : NULL;
	// The toggled row takes the focus and the anchor even when it leaves the selection.
	selected = anchor = item;
	_Mark(item, !item->inSelection);
	_DrawRow(item);
	// The row that had the focus is redrawn so its dotted outline goes.
	if (focused != NULL && focused != item)
		_DrawRow(focused);
	_SelectionChanged(before);
	ScrollRowIntoView(FilesGeometry::RowTop(index), index == 0);
}

void GvFilesView::SelectRange(int32 index)
{
	FileItem* item = ItemAt(index);
	if (item == NULL)
		return;
	// Without an anchor in the list the range starts at the focused row, else the first. With the
	// anchor on row 2, index 5 selects rows 2 to 5 and index 0 selects rows 0 to 2.
	if (IndexOf(anchor) < 0)
		anchor = IndexOf(selected) >= 0 ? selected : first;
	int32 from = std::min(anchor->index, index);
	int32 to = std::max(anchor->index, index);
	int32 before = selectionCount;
	// The anchor is left alone, so further Shift selections stretch from the same row.
	selected = item;
	for (FileItem* row : rows)
		_Mark(row, row->index >= from && row->index <= to);
	Invalidate();
	_SelectionChanged(before);
	ScrollRowIntoView(FilesGeometry::RowTop(index), index == 0);
}

void GvFilesView::SelectAll()
{
	if (first == NULL)
		return;
	int32 before = selectionCount;
	// The focus and anchor go to the first row only when no row has them.
	if (IndexOf(selected) < 0)
		selected = anchor = first;
	for (FileItem* row : rows)
		_Mark(row, true);
	Invalidate();
	_SelectionChanged(before);
}

std::vector<FileItem*> GvFilesView::SelectedItems() const
{
	std::vector<FileItem*> items;
	for (FileItem* row : rows) {
		if (row->inSelection)
			items.push_back(row);
	}
	return items;
}

GvFilesView::KeptView GvFilesView::_KeptView() const
{
	KeptView kept;
	// Rows are rebuilt on a new reading, so everything is kept by name.
	for (const FileItem* item : SelectedItems())
		kept.selection.insert(item->ref.name);
	if (IndexOf(selected) >= 0)
		kept.focused = selected->ref.name;
	if (IndexOf(anchor) >= 0)
		kept.anchor = anchor->ref.name;
	kept.scrolled = Bounds().LeftTop();
	return kept;
}

void GvFilesView::_Restore(const KeptView& kept)
{
	for (FileItem* row : rows) {
		// A name no longer listed is simply not selected; selected and anchor stay NULL, as
		// RemoveAll left them, when theirs is gone.
		_Mark(row, kept.selection.count(row->ref.name) > 0);
		if (kept.focused == row->ref.name)
			selected = row;
		if (kept.anchor == row->ref.name)
			anchor = row;
	}
	// The scroll bars' new ranges bound the position.
	ScrollTo(kept.scrolled);
	// Runs after the rows are in place, since the editor is matched against the new rows.
	_FollowEditor();
}

void GvFilesView::_FollowEditor()
{
	if (renameView->Parent() != this)
		return;
	for (FileItem* row : rows) {
		// The entry is matched by ref, so the editor moves to its row's new index.
		if (row->ref == renameRef) {
			renameView->MoveTo(FilesGeometry::EditorOrigin(row->index));
			return;
		}
	}
	renameView->Close();
}

void GvFilesView::_Mark(FileItem* item, bool inSelection)
{
	// Marking a row twice returns early, so selectionCount counts each row once.
	if (item->inSelection == inSelection)
		return;
	item->inSelection = inSelection;
	selectionCount += inSelection ? 1 : -1;
}

void GvFilesView::_SelectionChanged(int32 before)
{
	// The header is redrawn only when several rows were or are selected: going from 1 to 2 redraws
	// it, from 1 to 0 does not.
	if (before > 1 || selectionCount > 1)
		_InvalidateHeader();
}

bool GvFilesView::_ShowsFocusOutline(const FileItem* item) const
{
	// A lone selected row shows no outline; a focused row outside the selection, or one of several
	// selected, does.
	return item == selected && (selectionCount > 1 || !item->inSelection);
}

void GvFilesView::_DrawRow(FileItem* item)
{
	int32 index = IndexOf(item);
	if (index < 0)
		return;
	item->DrawItem(this, BPoint(GV_FILES_LEFT, FilesGeometry::RowTop(index)),
		item->inSelection ? GV_DRAW_SELECTED : GV_DRAW_UNSELECTED);
	if (_ShowsFocusOutline(item))
		_DrawFocusOutline(index);
	DrawDropOutline(index);
}

// Folders open in the tree, and so do links to folders: handing those to
// another program would leave this one. Files open in the desktop's default
// application for their type.
void GvFilesView::Open(FileItem* item)
{
	if (item == NULL)
		return;
	if (item->kind == GV_FILE_FOLDER) {
		_OpenInTree(&item->ref, device);
		return;
	}
	if (item->kind == GV_FILE_LINK) {
		// Passing true resolves the link, so the checks below are on its target.
		BEntry target(&item->ref, true);
		BPath path;
		entry_ref targetRef;
		if (target.IsDirectory() && target.GetPath(&path) == B_OK
			&& target.GetRef(&targetRef) == B_OK) {
			_OpenInTree(&targetRef, dev_for_path(path.Path()));
			return;
		}
	}

	// An application already running for the file is brought to the front instead.
	status_t result = be_roster->Launch(&item->ref);
	if (result == B_ALREADY_RUNNING)
		be_roster->ActivateApp(be_roster->TeamFor(&item->ref));
	else if (result == B_BAD_VALUE || result == B_LAUNCH_FAILED) {
		BAlert* alert = new BAlert("", "Launch error !", "OK", NULL, NULL,
			B_WIDTH_AS_USUAL, B_INFO_ALERT);
		alert->Go();
	}
}

void GvFilesView::_OpenInTree(const entry_ref* ref, dev_t folderDevice)
{
	BMessage open(GV_FOLDER_OPEN);
	open.AddRef(GV_SOURCE_REF, ref);
	open.AddInt32(GV_DEVICE, folderDevice);
	// The user goes on in the list, on the first row of the folder opened.
	open.AddBool(GV_KEEP_FOCUS, true);
	_TellTree(&open);
}

void GvFilesView::Rename(int32 index)
{
	FileItem* item = ItemAt(index);
	// Protected rows open no editor.
	if (item == NULL || item->status == GV_FILE_PROTECTED)
		return;
	// A second request starts over on the new row.
	renameView->Close();
	// The ref is kept so that _FollowEditor can find the row again after the list is rebuilt.
	renameRef = item->ref;
	renameView->MoveTo(FilesGeometry::EditorOrigin(index));
	renameView->Insert(item->ref.name);
	// The editor is a child only from here on; _FollowEditor takes that as a rename under way.
	AddChild(renameView);
	renameView->MakeFocus(true);
	renameView->SelectAll();
}
