// Drawing the tree: its rows in order, the grey wash of a busy pane and the
// scroll bars' ranges.

#include "tree/GvTreeView.h"

#include <Bitmap.h>
#include <ScrollBar.h>
#include <Window.h>

#include <algorithm>

#include "panes/Commands.h"
#include "panes/Look.h"
#include "tree/FolderItem.h"

BPoint GvTreeView::_RowOrigin(const FolderItem* item, int32 index)
{
	return TreeGeometry::RowOrigin(item->level, index);
}

BRect GvTreeView::_LabelFrame(const FolderItem* item, int32 index)
{
	BPoint origin = _RowOrigin(item, index);
	return BRect(origin.x + GV_TREE_BOX, origin.y, _RowRight(item), origin.y + GV_TREE_V_INT);
}

BRect GvTreeView::DropFrame(int32 index)
{
	FolderItem* item = ItemAt(index);
	return item != NULL ? _LabelFrame(item, index) : BRect();
}

float GvTreeView::_RowRight(const FolderItem* item)
{
	return _RowOrigin(item, 0).x + GV_TREE_BOX + GV_TREE_ICON + item->textWidth;
}

void GvTreeView::_Measure(FolderItem* item)
{
	char label[B_FILE_NAME_LENGTH];
	item->GetName(label);
	item->textWidth = plainFont.StringWidth(label) + 2;
}

void GvTreeView::DrawIcon(bool volume)
{
	DrawBitmapAsync(volume ? volumeIcon.get() : folderIcon.get());
}

void GvTreeView::Draw(BRect update)
{
	int32 firstRow = std::max(int32((update.top - 5) / 20), int32(0));
	int32 lastRow = std::max(int32((update.bottom - 5) / 20), int32(0));
	if (firstRow > lastVisible)
		return;

	FolderItem* item = ItemAt(firstRow);
	for (int32 row = firstRow; row <= lastRow && item != NULL; row++) {
		item->DrawItem(this, _RowOrigin(item, row),
			item == selected ? GV_DRAW_SELECTED : GV_DRAW_OVER);
		DrawDropOutline(row);
		item = item->nextVisible;
	}
}

void GvTreeView::FrameResized(float width, float height)
{
	AdjustScrollBars(width, height);
}

void GvTreeView::AdjustScrollBars(float width, float height)
{
	if (horizontalBar != NULL) {
		float total = widestRow + 5;
		AdjustScrollBar(horizontalBar, total, width, total - width);
	}
	if (verticalBar != NULL) {
		float total = (lastVisible + 1) * 20 + 5;
		AdjustScrollBar(verticalBar, total, height, total - height);
	}
}

void GvTreeView::Disable(BRect area)
{
	if (enabled) {
		PushState();
		SetDrawingMode(B_OP_MAX);
		SetHighColor(GV_WASH);
		FillRect(area);
		PopState();
		if (Window() != NULL)
			Window()->UpdateIfNeeded();
	}
	enabled = false;
}

void GvTreeView::Enable(BRect area)
{
	Invalidate(area);
	if (Window() != NULL)
		Window()->UpdateIfNeeded();
	enabled = true;
}
