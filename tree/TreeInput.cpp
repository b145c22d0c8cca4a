// What the tree does with the keys and clicks it gets: moving and opening
// rows, the start of a drag, and a row's context menu.

#include "tree/GvTreeView.h"

#include <Bitmap.h>
#include <Message.h>
#include <PopUpMenu.h>

#include "panes/Commands.h"
#include "panes/GvRenView.h"
#include "panes/GvScrollView.h"
#include "panes/PopUp.h"
#include "tree/FolderItem.h"
#include "tree/TreeGeometry.h"

void GvTreeView::KeyDown(const char* bytes, int32 numBytes)
{
	// Keys common to the panes are tried first.
	if (HandlePaneKey(bytes, filesMessenger))
		return;
	switch (bytes[0]) {
		// Left only collapses an open row and right only opens a closed one.
		case B_LEFT_ARROW:
			if (selected != NULL && selected->expanded)
				Expand_Collapse(selected);
			break;
		case B_RIGHT_ARROW:
			if (selected != NULL && !selected->expanded)
				Expand_Collapse(selected);
			break;
		default:
			BView::KeyDown(bytes, numBytes);
	}
}

void GvTreeView::MouseDown(BPoint where)
{
	int32 buttons;
	int32 clicks;
	CurrentClick(&buttons, &clicks);

	MakeFocus(true);
	// Any click ends a rename in progress.
	RemoveChild(renameView);

	int32 row = TreeGeometry::RowAt(where.y);
	// Below the last shown row ItemAt gives NULL, so the click does nothing.
	FolderItem* item = ItemAt(row);
	if (item == NULL)
		return;

	BPoint origin = _RowOrigin(item, row);
	// The expand box is the square from 3 to 11 beyond the row's origin on both axes.
	BRect box(origin.x + GV_TREE_BOX_MIN, origin.y + GV_TREE_BOX_MIN,
		origin.x + GV_TREE_BOX_MAX, origin.y + GV_TREE_BOX_MAX);
	if (box.Contains(where)) {
		// Rows without subfolders ignore the box, and a click on it never selects.
		if (item->subdirCount > 0)
			Expand_Collapse(item);
		return;
	}
	// Clicks in the indentation or right of the label are ignored.
	if (!_LabelFrame(item, row).Contains(where))
		return;

	// A right click opens the menu without selecting. On an unselected row a click selects it; on
	// the selected row a double click also toggles it, and either click starts a drag.
	if (buttons == B_SECONDARY_MOUSE_BUTTON)
		PopMenu(item, ConvertToScreen(where));
	else if (item != selected)
		Select(row);
	else {
		if (clicks == 2)
			Expand_Collapse(item);
		InitiateDrag(item);
	}
}

void GvTreeView::MakeFocus(bool focused)
{
	if (scrollFrame != NULL)
		scrollFrame->SetBorder(focused);
	BView::MakeFocus(true);
}

// Dragging a row: the drop mode from the modifier keys, and its image.
void GvTreeView::InitiateDrag(FolderItem* item)
{
	if (first == NULL || item == NULL)
		return;

	uint32 code = DragCode();
	// A volume can only be linked to; nothing is moved off a read-only one.
	if (item->isVolume)
		code = GV_LINK;
	else if (code == GV_MOVE && item->status == GV_FOLDER_READ_ONLY)
		code = GV_COPY;

	BMessage message(code);
	AddDragSource(&message, item->ref);
	message.AddBool(GV_FOLDER, true);

	char label[B_FILE_NAME_LENGTH];
	item->GetName(label);
	// The drag image is a copy of the shared icon.
	BBitmap* icon = new BBitmap(item->isVolume ? volumeIcon.get() : folderIcon.get());
	DragWithImage(&message, icon, label, GV_TREE_ICON + item->textWidth);
}

void GvTreeView::PopMenu(FolderItem* item, BPoint where)
{
	// The trash row gets no menu.
	if (item == NULL || item->status == GV_FOLDER_TRASH)
		return;

	int32 index = IndexOf(item);
	char label[B_FILE_NAME_LENGTH];
	item->GetName(label);
	bool writable = item->status != GV_FOLDER_READ_ONLY;
	// Renaming and trashing need a writable folder that is not protected; a new folder needs only
	// writable.
	bool changeable = writable && !_IsProtected(item);

	BPopUpMenu* menu = new BPopUpMenu("popup");
	// Each command carries the row's shown index under GV_TREE_INDEX.
	menu->AddItem(CommandItem(label, GV_OPEN, GV_TREE_INDEX, index, true));
	menu->AddSeparatorItem();
	menu->AddItem(CommandItem("Rename", GV_ASK_RENAME, GV_TREE_INDEX, index, changeable));
	menu->AddItem(CommandItem("Move to trash", GV_DELETE, GV_TREE_INDEX, index, changeable));
	menu->AddSeparatorItem();
	menu->AddItem(CommandItem("Create a new folder", GV_NEW_FOLDER, GV_TREE_INDEX, index, writable));
	RunPopUp(menu, this, where);
}

void GvTreeView::PopRowMenu(int32 index)
{
	FolderItem* item = ItemAt(index);
	if (item == NULL)
		return;
	// From the keyboard the menu opens at the start of the label's text, at the bottom of its
	// band.
	BPoint label = _RowOrigin(item, index) + BPoint(GV_TREE_BOX + GV_TREE_ICON, GV_TREE_V_INT);
	PopMenu(item, ConvertToScreen(label));
}
