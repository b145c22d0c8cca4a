// The selected row, its status for the window's menus, the commands that
// act on it and the start of a rename.

#include "tree/GvTreeView.h"

#include <Message.h>
#include <Messenger.h>
#include <Window.h>

#include <algorithm>

#include "panes/Commands.h"
#include "panes/GvRenView.h"
#include "tree/FolderItem.h"

namespace {
// How much of a label shows for its row to count as in sight.
const float kLabelShown = 20;
}

void GvTreeView::_DescribeFolder(BMessage* message, const FolderItem* item)
{
	message->RemoveName(GV_PARENT_REF);
	message->RemoveName(GV_READ_ONLY);
	message->RemoveName(GV_VOLUME);
	message->RemoveName(GV_DEVICE);
	message->AddRef(GV_PARENT_REF, &item->ref);
	message->AddBool(GV_READ_ONLY, item->status == GV_FOLDER_READ_ONLY);
	message->AddBool(GV_VOLUME, item->isVolume);
	message->AddInt32(GV_DEVICE, item->device);
}

void GvTreeView::_TellFiles(BMessage* message)
{
	if (filesMessenger != NULL)
		filesMessenger->SendMessage(message, (BHandler*)NULL, B_INFINITE_TIMEOUT);
}

void GvTreeView::_TellFiles(uint32 command)
{
	BMessage message(command);
	_TellFiles(&message);
}

int32 GvTreeView::Select(int32 index)
{
	if (selected != NULL)
		UnSelect();
	if (first == NULL)
		return GV_DONE;

	FolderItem* item = ItemAt(index);
	if (item == NULL) {
		item = first;
		index = 0;
	}
	item->DrawItem(this, _RowOrigin(item, index), GV_DRAW_SELECTED);
	selected = item;

	ScrollRowIntoView(TreeGeometry::RowTop(index), index == 0);
	_ScrollAcrossTo(item, index);
	_RememberShown(item);

	BMessage message(GV_REFRESH);
	_DescribeFolder(&message, item);
	_TellFiles(&message);
	if (Window() != NULL)
		Window()->PostMessage(&message, Window());
	return GV_DONE;
}

void GvTreeView::_ScrollAcrossTo(FolderItem* item, int32 index)
{
	BRect bounds = Bounds();
	// The margin the first level has is kept on each side.
	float start = _RowOrigin(item, index).x - 5;
	float end = _RowRight(item) + 5;
	float labelLeft = _RowRight(item) - item->textWidth;
	float left = bounds.left;
	// Back to the left edge whenever the row fits there; else a row whose
	// icon or first letters are out of sight shows as much as it can.
	if (end <= bounds.Width())
		left = 0;
	else if (start < bounds.left || labelLeft + kLabelShown > bounds.right)
		left = std::max(std::min(end - bounds.Width(), start), 0.0f);
	if (left != bounds.left)
		ScrollTo(left, bounds.top);
}

int32 GvTreeView::SelectedRow()
{
	return IndexOf(selected);
}

int32 GvTreeView::LastRow()
{
	return lastVisible;
}

std::string GvTreeView::RowName(int32 index)
{
	FolderItem* item = ItemAt(index);
	if (item == NULL)
		return std::string();
	char label[B_FILE_NAME_LENGTH];
	item->GetName(label);
	return label;
}

void GvTreeView::UnSelect()
{
	int32 index = IndexOf(selected);
	if (index < 0)
		return;
	selected->DrawItem(this, _RowOrigin(selected, index), GV_DRAW_UNSELECTED);
	selected = NULL;
}

// A folder row's status is reported to the menus as it stands.
static_assert(int(GV_FOLDER_ORDINARY) == int(GV_STATUS_ORDINARY)
	&& int(GV_FOLDER_READ_ONLY) == int(GV_STATUS_READ_ONLY)
	&& int(GV_FOLDER_DESKTOP) == int(GV_STATUS_DESKTOP_OR_NONE)
	&& int(GV_FOLDER_TRASH) == int(GV_STATUS_PROTECTED));

int32 GvTreeView::GetStatus()
{
	if (selected == NULL)
		return GV_STATUS_PROTECTED;
	if (selected->status == GV_FOLDER_READ_ONLY)
		return GV_STATUS_READ_ONLY;
	if (selected->isVolume)
		return GV_STATUS_VOLUME;
	// A folder holding the Desktop or the Trash is kept like the Desktop.
	if (selected->status == GV_FOLDER_ORDINARY && HoldsDesktopOrTrash(&selected->ref))
		return GV_STATUS_DESKTOP_OR_NONE;
	return selected->status;
}

std::vector<entry_ref> GvTreeView::ClipboardSources()
{
	if (selected == NULL)
		return {};
	return {selected->ref};
}

bool GvTreeView::PasteFolder(entry_ref* folder)
{
	if (selected == NULL || selected->status == GV_FOLDER_READ_ONLY)
		return false;
	*folder = selected->ref;
	return true;
}

FolderItem* GvTreeView::_CommandRow(BMessage* message)
{
	int32 index;
	if (message->FindInt32(GV_TREE_INDEX, &index) == B_OK)
		return ItemAt(index);
	return selected;
}

void GvTreeView::Open(BMessage* message)
{
	Expand_Collapse(_CommandRow(message));
}

void GvTreeView::Rename(int32 index)
{
	FolderItem* item = ItemAt(index);
	if (item == NULL)
		return;
	char label[B_FILE_NAME_LENGTH];
	item->GetName(label);

	// A second request starts over on the new row.
	RemoveChild(renameView);
	renameRef = item->ref;
	renameView->ResizeTo(item->textWidth + 20, GV_TREE_V_INT);
	BPoint origin = _RowOrigin(item, index);
	renameView->MoveTo(origin.x + GV_TREE_BOX + GV_TREE_ICON, origin.y);
	renameView->Insert(label);
	AddChild(renameView);
	renameView->MakeFocus(true);
	renameView->SelectAll();
}
