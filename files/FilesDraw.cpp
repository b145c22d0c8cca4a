// Drawing the file list: the header, the rows, the grey wash of a list being
// read and the scroll bars' ranges.

#include "files/GvFilesView.h"

#include <Path.h>
#include <ScrollBar.h>
#include <Volume.h>
#include <Window.h>
#include <fs_info.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "files/FileItem.h"
#include "panes/Commands.h"
#include "panes/Labels.h"
#include "panes/Look.h"
#include "panes/Outcome.h"

namespace {

// Header text starts at kHeaderLeft on kHeaderBaseline; the underline lies at kHeaderBottom, and
// Draw repaints the header only while the view's top is at or above it.
const float kHeaderLeft = 5;
const float kHeaderBaseline = 15;
const float kHeaderBottom = 22;
const float kHeaderGap = 15;

// Walks the header's line from its start: with a view it draws each text
// at the pen in its colour, without one it only adds up their widths.
class HeaderPen {
public:
	HeaderPen(BView* view, const BFont& font)
		: fView(view), fFont(font), fRight(kHeaderLeft)
	{
		if (fView != NULL)
			fView->MovePenTo(kHeaderLeft, kHeaderBaseline);
	}

	void Label(const char* text) { _Put(text, GV_BE_BLUE); }
	void Value(const char* text) { _Put(text, GV_BLACK); }
	// A value whose "Be" shows in blue and red.
	void Name(const char* text)
	{
		if (fView == NULL)
			_Put(text, GV_BLACK);
		else {
			fView->SetHighColor(GV_BLACK);
			DrawBeName(fView, text);
		}
	}
	// In the colour of what came before.
	void Text(const char* text) { _Put(text, fView != NULL ? fView->HighColor() : GV_BLACK); }
	void Gap()
	{
		fRight += kHeaderGap;
		if (fView != NULL)
			fView->MovePenBy(kHeaderGap, 0);
	}
	// Bytes over 1048576, with one decimal: 1000 blocks of 2048 bytes make 2048000 bytes, 1.95,
	// shown as "2.0 Mo".
	void Megabytes(off_t blocks, off_t blockSize)
	{
		char text[64];
		std::snprintf(text, sizeof(text), "%.1f Mo", double(blocks) * double(blockSize) / 1048576);
		Value(text);
	}
	// Drawing moves the real pen, so its x is the right end; measuring sums widths into fRight
	// from kHeaderLeft.
	float Right() const { return fView != NULL ? fView->PenLocation().x : fRight; }

private:
	void _Put(const char* text, rgb_color colour)
	{
		if (fView == NULL) {
			fRight += fFont.StringWidth(text);
			return;
		}
		fView->SetHighColor(colour);
		fView->DrawString(text);
	}

	BView* fView;
	// Held by reference: the font passed in must outlive the pen.
	const BFont& fFont;
	float fRight;
};

}

// The row's band across the full width, GV_FILES_V_INT high from its top.
BRect GvFilesView::DropFrame(int32 index)
{
	BRect bounds = Bounds();
	return BRect(bounds.left, FilesGeometry::RowTop(index), bounds.right, FilesGeometry::RowTop(index) + GV_FILES_V_INT);
}

void GvFilesView::Draw(BRect update)
{
	if (Bounds().top <= kHeaderBottom)
		DrawHeader();

	// Rows start at y 32 and are 20 apart: an update from 75 to 130 covers rows (75-32)/20 = 2
	// through 4. Above 32 the quotient is held at 0.
	int32 top = std::max(int32(update.top - 32) / 20, int32(0));
	int32 bottom = std::max(int32(update.bottom - 32) / 20, int32(0));
	// An update below the last row draws no row; an empty list (lastIndex -1) shows the
	// placeholder, or the read error if there was one.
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
		item->DrawItem(this, BPoint(GV_FILES_LEFT, FilesGeometry::RowTop(index)),
			item->inSelection ? GV_DRAW_SELECTED : GV_DRAW_OVER);
		// Outlines are stroked after the row so its fill does not cover them.
		if (_ShowsFocusOutline(item))
			_DrawFocusOutline(index);
		DrawDropOutline(index);
	}
}

// On a volume's root the header describes the volume, elsewhere the folder.
// What cannot be read about the volume is left out.
float GvFilesView::_HeaderLine(bool draw, bool* bfs)
{
	// Returns -1 when the folder has no path, and DrawHeader then draws no underline; drawing and
	// measuring share this code so both give the same width.
	BEntry entry(&folderRef, false);
	BPath path;
	if (entry.InitCheck() != B_OK || entry.GetPath(&path) != B_OK)
		return -1;
	BVolume volume;
	fs_info info;
	// *bfs is true only when the file system's info could be read and names bfs.
	bool haveVolume = volume.SetTo(dev_for_path(path.Path())) == B_OK;
	bool haveInfo = haveVolume && fs_stat_dev(volume.Device(), &info) == B_OK;
	*bfs = haveInfo && std::strcmp(info.fsh_name, "bfs") == 0;

	HeaderPen pen(draw ? this : NULL, boldFont);
	if (isVolume) {
		pen.Label("Volume :  ");
		char name[B_FILE_NAME_LENGTH];
		if (haveVolume && volume.GetName(name) == B_OK && name[0] != '\0')
			pen.Name(name);
		if (readOnly)
			pen.Text("  (read-only)");
		if (haveInfo) {
			pen.Gap();
			pen.Label("Kind : ");
			if (*bfs)
				pen.Name("Befs");
			else
				pen.Value(std::strcmp(info.fsh_name, "dos") == 0 ? "Dos FAT" : info.fsh_name);
			pen.Gap();
			pen.Label("Capacity : ");
			pen.Megabytes(info.total_blocks, info.block_size);
			pen.Gap();
			pen.Label("Free Space : ");
			pen.Megabytes(info.free_blocks, info.block_size);
		}
	} else {
		pen.Label("Contents of  ");
		// The trash's own folder is named "files" on disk.
		pen.Value(folderRef == trashRef ? "Trash" : path.Leaf() != NULL ? path.Leaf() : "");
		pen.Label("   : ");
		pen.Gap();
		char count[32];
		std::snprintf(count, sizeof(count), "%ld objects", long(lastIndex + 1));
		pen.Value(count);
		if (selectionCount > 1) {
			std::snprintf(count, sizeof(count), " (%ld selected)", long(selectionCount));
			pen.Value(count);
		}
		pen.Gap();
		pen.Label("occupying ");
		char size[20];
		GetSize(size);
		pen.Value(size);
		if (!followed || !treeFollowed)
			pen.Text("  (changes made elsewhere show on F5)");
	}
	return pen.Right();
}

void GvFilesView::DrawHeader()
{
	PushState();
	SetFont(&boldFont, B_FONT_ALL);
	bool bfs;
	float right = _HeaderLine(true, &bfs);
	if (right >= 0) {
		// The underline runs left from a gap past the text to 0; on bfs, text ending at 300 gives
		// red from 315 to 157.5, then blue to 0.
		float x = right + kHeaderGap;
		MovePenTo(x, kHeaderBottom);
		SetPenSize(2);
		if (bfs) {
			SetHighColor(GV_BE_RED);
			StrokeLine(BPoint(x / 2, kHeaderBottom));
			SetHighColor(GV_BE_BLUE);
		}
		StrokeLine(BPoint(0, kHeaderBottom));
	}
	PopState();
}

void GvFilesView::_MeasureHeader()
{
	bool bfs;
	// Only grows widestRow, so the header's width counts in the horizontal scroll range alongside
	// the rows.
	widestRow = std::max(widestRow, _HeaderLine(false, &bfs));
	AdjustScrollBars(Bounds().Width(), Bounds().Height());
}

void GvFilesView::Disable()
{
	if (enabled) {
		PushState();
		// B_OP_MAX keeps each channel's larger value, lightening everything toward the wash. It is
		// painted only when leaving the enabled state, and shown at once.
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
	// Several rows stay selected; the focused one stays in view.
	if (selectionCount > 1)
		ScrollRowIntoView(FilesGeometry::RowTop(IndexOf(selected)), IndexOf(selected) == 0);
	else
		Select(IndexOf(selected));
}

void GvFilesView::_DrawFocusOutline(int32 index)
{
	PushState();
	SetHighColor(GV_BLACK);
	// B_MIXED_COLORS alternates high and low colour; with the low colour set to the row's own
	// background, the outline reads as dotted black.
	SetLowColor(rows[index]->inSelection ? GV_WASH : ViewColor());
	SetPenSize(1);
	StrokeRect(DropFrame(index), B_MIXED_COLORS);
	PopState();
}

void GvFilesView::AdjustScrollBars(float width, float height)
{
	// The horizontal range is the widest row or header plus the left margin. The vertical range
	// ends at the top of the row past the last, which is the first row's top when the list is
	// empty.
	float dataWidth = widestRow + GV_FILES_LEFT;
	AdjustScrollBar(horizontalBar, dataWidth, width, dataWidth - width);
	float dataHeight = FilesGeometry::RowTop(lastIndex + 1);
	AdjustScrollBar(verticalBar, dataHeight, height, dataHeight - height);
}
