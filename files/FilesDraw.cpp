// Drawing the file list: the header, the rows, the grey wash of a list being
// read and the scroll bars' ranges.

#include "GvFilesView.h"

#include <Path.h>
#include <ScrollBar.h>
#include <Volume.h>
#include <Window.h>
#include <fs_info.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "FileItem.h"
#include "Labels.h"
#include "Look.h"
#include "Outcome.h"

namespace {

const float kHeaderBottom = 22;
const float kHeaderGap = 15;

void DrawLabel(BView* view, const char* label)
{
	view->SetHighColor(GV_BE_BLUE);
	view->DrawString(label);
}

void DrawValue(BView* view, const char* value)
{
	view->SetHighColor(GV_BLACK);
	view->DrawString(value);
}

void DrawMegabytes(BView* view, off_t blocks, off_t blockSize)
{
	char text[64];
	std::snprintf(text, sizeof(text), "%.1f Mo", double(blocks) * double(blockSize) / 1048576);
	DrawValue(view, text);
}

}

float GvFilesView::_RowTop(int32 index)
{
	return 32 + 20 * index;
}

int32 GvFilesView::_RowAt(float y)
{
	return y < 32 ? -1 : int32((y - 32) / 20);
}

void GvFilesView::Draw(BRect update)
{
	if (Bounds().top <= kHeaderBottom)
		DrawHeader();

	int32 top = std::max(int32(update.top - 32) / 20, int32(0));
	int32 bottom = std::max(int32(update.bottom - 32) / 20, int32(0));
	if (top > lastIndex) {
		if (lastIndex == -1) {
			std::string text = readError == B_OK ? "( empty )"
				: std::string("( cannot be read: ") + ReasonText(readError) + " )";
			DrawString(text.c_str(), BPoint(GV_FILES_LEFT + GV_FILES_ICON, 32 + GV_FILES_V_INT));
		}
		return;
	}
	bottom = std::min(bottom, lastIndex);
	for (int32 index = top; index <= bottom; index++) {
		FileItem* item = rows[index];
		item->DrawItem(this, BPoint(GV_FILES_LEFT, _RowTop(index)), item == selected ? 1 : 0);
	}
}

// On a volume's root the header describes the volume, elsewhere the folder.
// What cannot be read about the volume is left out.
void GvFilesView::DrawHeader()
{
	BEntry entry(&folderRef, false);
	BPath path;
	if (entry.InitCheck() != B_OK || entry.GetPath(&path) != B_OK)
		return;
	BVolume volume;
	fs_info info;
	bool haveVolume = volume.SetTo(dev_for_path(path.Path())) == B_OK;
	bool haveInfo = haveVolume && fs_stat_dev(volume.Device(), &info) == B_OK;

	PushState();
	SetFont(&boldFont, B_FONT_ALL);
	MovePenTo(5, 15);
	if (isVolume) {
		DrawLabel(this, "Volume :  ");
		char name[B_FILE_NAME_LENGTH];
		if (haveVolume && volume.GetName(name) == B_OK && name[0] != '\0') {
			SetHighColor(GV_BLACK);
			DrawBeName(this, name);
		}
		if (readOnly)
			DrawString("  (read-only)");
		if (haveInfo) {
			MovePenBy(kHeaderGap, 0);
			DrawLabel(this, "Kind : ");
			if (std::strcmp(info.fsh_name, "bfs") == 0)
				DrawBeName(this, "Befs");
			else
				DrawValue(this, std::strcmp(info.fsh_name, "dos") == 0 ? "Dos FAT" : info.fsh_name);
			MovePenBy(kHeaderGap, 0);
			DrawLabel(this, "Capacity : ");
			DrawMegabytes(this, info.total_blocks, info.block_size);
			MovePenBy(kHeaderGap, 0);
			DrawLabel(this, "Free Space : ");
			DrawMegabytes(this, info.free_blocks, info.block_size);
		}
	} else {
		DrawLabel(this, "Contents of  ");
		// The trash's own folder is named "files" on disk.
		DrawValue(this, folderRef == trashRef ? "Trash" : path.Leaf() != NULL ? path.Leaf() : "");
		DrawLabel(this, "   : ");
		MovePenBy(kHeaderGap, 0);
		char count[32];
		std::snprintf(count, sizeof(count), "%ld objects", long(lastIndex + 1));
		DrawValue(this, count);
		MovePenBy(kHeaderGap, 0);
		DrawLabel(this, "occupying ");
		char size[20];
		GetSize(size);
		DrawValue(this, size);
	}
	// The header's width is known only once its volume was read.
	if (PenLocation().x > widestRow) {
		widestRow = PenLocation().x;
		AdjustScrollBars(Bounds().Width(), Bounds().Height());
	}

	float x = PenLocation().x + kHeaderGap;
	MovePenTo(x, kHeaderBottom);
	SetPenSize(2);
	if (haveInfo && std::strcmp(info.fsh_name, "bfs") == 0) {
		SetHighColor(GV_BE_RED);
		StrokeLine(BPoint(x / 2, kHeaderBottom));
		SetHighColor(GV_BE_BLUE);
	}
	StrokeLine(BPoint(0, kHeaderBottom));
	PopState();
}

void GvFilesView::Disable()
{
	if (enabled) {
		PushState();
		SetDrawingMode(B_OP_MAX);
		SetHighColor(GV_WASH);
		FillRect(Bounds(), B_SOLID_HIGH);
		PopState();
		if (Window() != NULL)
			Window()->UpdateIfNeeded();
	}
	enabled = false;
}

void GvFilesView::Enable()
{
	Invalidate();
	if (Window() != NULL)
		Window()->UpdateIfNeeded();
	enabled = true;
}

void GvFilesView::AttachedToWindow()
{
	TakeScrollBars();
	AdjustScrollBars(Bounds().Width(), Bounds().Height());
}

void GvFilesView::FrameResized(float width, float height)
{
	AdjustScrollBars(width, height);
	Select(IndexOf(selected));
}

void GvFilesView::AdjustScrollBars(float width, float height)
{
	float dataWidth = widestRow + GV_FILES_LEFT;
	AdjustScrollBar(horizontalBar, dataWidth, width, dataWidth - width);
	float dataHeight = _RowTop(lastIndex + 1);
	AdjustScrollBar(verticalBar, dataHeight, height, dataHeight - height);
}
