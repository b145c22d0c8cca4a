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

#include "files/FileItem.h"
#include "panes/Commands.h"
#include "panes/GvRenView.h"
#include "panes/GvScrollView.h"

int32 GvFilesView::Select(int32 index)
{
	if (first == NULL)
		return GV_INVALID_ARGUMENT;
	if (selected != NULL)
		UnSelect();
	// Past either end the first row is selected: Down on the last wraps.
	if (index < 0 || index > lastIndex)
		index = 0;
	FileItem* item = rows[index];
	item->DrawItem(this, BPoint(GV_FILES_LEFT, FilesGeometry::RowTop(index)), GV_DRAW_SELECTED);
	selected = item;

	ScrollRowIntoView(FilesGeometry::RowTop(index), index == 0);
	return GV_DONE;
}

int32 GvFilesView::SelectedRow()
{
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
	int32 index = IndexOf(selected);
	if (index < 0)
		return;
	selected->DrawItem(this, BPoint(GV_FILES_LEFT, FilesGeometry::RowTop(index)), GV_DRAW_UNSELECTED);
	selected = NULL;
}

void GvFilesView::KeyDown(const char* bytes, int32 numBytes)
{
	if (HandlePaneKey(bytes, treeMessenger))
		return;
	switch (bytes[0]) {
		case B_ENTER:
			Open(selected);
			break;
		default:
			BView::KeyDown(bytes, numBytes);
	}
}

void GvFilesView::MouseDown(BPoint where)
{
	int32 buttons;
	int32 clicks;
	CurrentClick(&buttons, &clicks);

	MakeFocus(true);
	renameView->Close();

	int32 index = FilesGeometry::RowAt(where.y);
	FileItem* item = ItemAt(index);
	if (item == NULL) {
		if (buttons == B_SECONDARY_MOUSE_BUTTON)
			_EmptySpaceMenu(ConvertToScreen(where));
		return;
	}
	if (buttons == B_SECONDARY_MOUSE_BUTTON) {
		PopMenu(item, ConvertToScreen(where));
		return;
	}
	if (item == selected) {
		if (clicks == 2)
			Open(item);
		else if (clicks == 1)
			InitiateDrag(item);
	} else
		Select(index);
}

void GvFilesView::MakeFocus(bool focused)
{
	if (scrollFrame != NULL)
		scrollFrame->SetBorder(focused);
	BView::MakeFocus(true);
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
		BEntry target(&item->ref, true);
		BPath path;
		entry_ref targetRef;
		if (target.IsDirectory() && target.GetPath(&path) == B_OK
			&& target.GetRef(&targetRef) == B_OK) {
			_OpenInTree(&targetRef, dev_for_path(path.Path()));
			return;
		}
	}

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
	if (item == NULL || item->status == GV_FILE_PROTECTED)
		return;
	// A second request starts over on the new row.
	renameView->Close();
	renameRef = item->ref;
	renameView->MoveTo(GV_FILES_LEFT + GV_FILES_ICON, FilesGeometry::RowTop(index));
	renameView->Insert(item->ref.name);
	AddChild(renameView);
	renameView->MakeFocus(true);
	renameView->SelectAll();
}
