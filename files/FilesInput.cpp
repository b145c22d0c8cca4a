// The keys and clicks the file list answers: one row at a time as the
// pane always did, and several with Control and Shift.

#include "files/GvFilesView.h"

#include <InterfaceDefs.h>
#include <Message.h>
#include <Window.h>

#include <algorithm>
#include <cmath>

#include "files/FileItem.h"
#include "panes/Commands.h"
#include "panes/GvRenView.h"
#include "panes/GvScrollView.h"

namespace {

// How far the pointer goes with the button held before a press on a row of
// several selected becomes a drag.
const float kDragDistance = 4;

}

void GvFilesView::KeyDown(const char* bytes, int32 numBytes)
{
	int32 modifiers = EventModifiers();
	if (_ExtendWithKey(bytes[0], modifiers))
		return;
	if (HandlePaneKey(bytes, treeMessenger))
		return;
	switch (bytes[0]) {
		case B_ENTER:
		{
			BMessage open(GV_OPEN);
			MessageReceived(&open);
			break;
		}
		default:
			BView::KeyDown(bytes, numBytes);
	}
}

bool GvFilesView::_ExtendWithKey(char key, int32 modifiers)
{
	if ((modifiers & B_SHIFT_KEY) == 0 || (modifiers & (B_CONTROL_KEY | B_COMMAND_KEY)) != 0)
		return false;
	int32 focus = IndexOf(selected);
	int32 page = std::max(int32(Bounds().Height() / FilesGeometry::RowTop(1)) - 1, int32(1));
	int32 index;
	switch (key) {
		case B_UP_ARROW:
			index = focus - 1;
			break;
		case B_DOWN_ARROW:
			index = focus + 1;
			break;
		case B_PAGE_UP:
			index = focus - page;
			break;
		case B_PAGE_DOWN:
			index = focus + page;
			break;
		case B_HOME:
			index = 0;
			break;
		case B_END:
			index = lastIndex;
			break;
		default:
			return false;
	}
	// The selection stops at either end rather than wrapping.
	SelectRange(std::clamp(index, int32(0), lastIndex));
	return true;
}

void GvFilesView::MouseDown(BPoint where)
{
	int32 buttons;
	int32 clicks;
	CurrentClick(&buttons, &clicks);

	MakeFocus(true);
	renameView->Close();
	pressedRow = NULL;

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
	int32 modifiers = EventModifiers();
	bool control = (modifiers & B_CONTROL_KEY) != 0;
	bool shift = (modifiers & B_SHIFT_KEY) != 0;
	if (item->inSelection && (selectionCount > 1 || control || shift)) {
		pressedRow = item;
		pressPoint = where;
		pressModifiers = modifiers;
		return;
	}
	if (shift)
		SelectRange(index);
	else if (control)
		ToggleRow(index);
	else if (item == selected) {
		if (clicks == 2)
			Open(item);
		else if (clicks == 1)
			InitiateDrag(item, DragCode());
	} else
		Select(index);
}

void GvFilesView::MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage)
{
	if (pressedRow != NULL && std::hypot(where.x - pressPoint.x, where.y - pressPoint.y)
			>= kDragDistance)
		_ResolvePress(true);
	GvTargetView::MouseMoved(where, transit, dragMessage);
}

void GvFilesView::MouseUp(BPoint)
{
	if (pressedRow != NULL)
		_ResolvePress(false);
}

void GvFilesView::_ResolvePress(bool dragged)
{
	FileItem* item = pressedRow;
	pressedRow = NULL;
	int32 index = IndexOf(item);
	if (index < 0)
		return;
	if (dragged) {
		InitiateDrag(item, DragCode(pressModifiers));
		return;
	}
	// A click without moving: Control takes the row out, Shift selects up
	// to it, and a plain click leaves it alone selected.
	if ((pressModifiers & B_SHIFT_KEY) != 0)
		SelectRange(index);
	else if ((pressModifiers & B_CONTROL_KEY) != 0)
		ToggleRow(index);
	else
		Select(index);
}

void GvFilesView::MakeFocus(bool focused)
{
	if (scrollFrame != NULL)
		scrollFrame->SetBorder(focused);
	BView::MakeFocus(true);
}
