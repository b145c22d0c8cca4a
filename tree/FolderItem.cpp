/*
 * Builds and draws one row of the folder tree. The constructor opens the folder once to learn its
 * node, whether it is a volume's root, its device and how many of its subfolders the tree shows.
 * The destructor deletes the deeper rows that follow it and unlinks the row from both lists.
 * GetName supplies the label that DrawItem draws after the expander box and the icon.
 */
#include "tree/FolderItem.h"

#include <Directory.h>
#include <Subfolders.h>
#include <Volume.h>

#include <cstdio>

#include "panes/Commands.h"
#include "panes/GvClipboard.h"
#include "panes/Labels.h"
#include "panes/Look.h"
#include "tree/GvTreeView.h"

namespace {

const rgb_color kBoxColor = { 80, 80, 80, 255 };

// Copies text into a label buffer, cut at a character boundary when it is too
// long, so that a cut never leaves half a UTF-8 sequence.
void CopyLabel(char* buffer, const char* format, const char* text)
{
	// snprintf returns the length the whole text needs, so a value below the buffer's size means
	// nothing was cut.
	int length = std::snprintf(buffer, B_FILE_NAME_LENGTH, format, text);
	if (length < B_FILE_NAME_LENGTH)
		return;
	int end = B_FILE_NAME_LENGTH - 1;
	while (end > 0 && (buffer[end] & 0xc0) == 0x80)
		end--;
	buffer[end] = '\0';
}

}

// subdirsRead starts true for the trash, so its subfolders are never read.
FolderItem::FolderItem(const entry_ref* folderRef, int32 folderLevel, int folderStatus,
	const GvTreeView* tree)
	: status(folderStatus),
	  subdirCount(0),
	  isVolume(false),
	  ref(*folderRef),
	  level(folderLevel),
	  device(folderRef->device),
	  expanded(false),
	  subdirsRead(folderStatus == GV_FOLDER_TRASH),
	  arrival(0),
	  textWidth(0),
	  prev(NULL),
	  next(NULL),
	  nextVisible(NULL)
{
	BDirectory folder(&ref);
	if (folder.InitCheck() != B_OK)
		return;
	folder.GetNodeRef(&node);
	// Below its volume's root a folder is on the volume of its own ref.
	isVolume = folder.IsRootDirectory();
	struct stat st;
	// For a volume's root, the device comes from the folder's own stat, because the ref's device
	// is that of the volume holding the entry.
	if (isVolume && folder.GetStat(&st) == B_OK)
		device = st.st_dev;
	// The trash returns before counting, so its subdirCount stays 0 and it gets no expander box.
	if (status == GV_FOLDER_TRASH)
		return;

	entry_ref child;
	// Counts only the subfolders the tree would show, so hidden folders add nothing while hidden
	// entries are hidden.
	while (BPrivate::get_next_subfolder(folder, &child) == B_OK) {
		if (tree->ShowsFolder(child))
			subdirCount++;
	}
}

FolderItem::~FolderItem()
{
	// The following rows with a deeper level form this row's subtree. Each delete unlinks the
	// deleted row, so next moves on until it reaches a row at this level or above.
	while (next != NULL && next->level > level)
		delete next;

	if (prev != NULL) {
		// A shown predecessor that pointed at this row skips to the next row instead.
		if (prev->nextVisible == this)
			prev->nextVisible = next;
		prev->next = next;
	}
	if (next != NULL)
		next->prev = prev;
}

void FolderItem::GetName(char* buffer) const
{
	if (isVolume) {
		BVolume volume(device);
		char volumeName[B_FILE_NAME_LENGTH];
		if (volume.InitCheck() == B_OK && volume.GetName(volumeName) == B_OK) {
			// A read-only volume gets a suffix, and CopyLabel cuts the whole label to the buffer's
			// size.
			CopyLabel(buffer, status == GV_FOLDER_READ_ONLY ? "%s  (read-only)" : "%s",
				volumeName);
			return;
		}
	}
	// Used when the row is not a volume's root or the volume's name cannot be read.
	CopyLabel(buffer, "%s", ref.name != NULL ? ref.name : "");
}

void FolderItem::RemoveSubdir()
{
	// The count never goes below zero.
	if (subdirCount > 0)
		subdirCount--;
}

void FolderItem::DrawItem(GvTreeView* view, BPoint where, int mode)
{
	// Every mode except GV_DRAW_OVER first erases the row's full-width band in the low colour.
	if (mode != GV_DRAW_OVER) {
		BRect bounds = view->Bounds();
		view->PushState();
		view->SetDrawingMode(B_OP_COPY);
		view->FillRect(BRect(bounds.left, where.y, bounds.right, where.y + GV_TREE_V_INT),
			B_SOLID_LOW);
		view->PopState();
	}
	view->MovePenTo(where);

	// The box is drawn only when there are subfolders. The horizontal bar is always drawn, and the
	// vertical bar only while the row is collapsed, which makes a plus or a minus.
	if (subdirCount > 0) {
		view->PushState();
		view->SetHighColor(kBoxColor);
		view->StrokeRect(BRect(where.x + GV_TREE_BOX_MIN, where.y + GV_TREE_BOX_MIN,
			where.x + GV_TREE_BOX_MAX, where.y + GV_TREE_BOX_MAX));
		view->StrokeLine(where + BPoint(5, 7), where + BPoint(9, 7));
		if (!expanded)
			view->StrokeLine(where + BPoint(7, 5), where + BPoint(7, 9));
		view->PopState();
	}
	view->MovePenBy(GV_TREE_BOX, 0);

	BPoint corner = view->PenLocation();
	// The frame covers the icon and the text. It is both the selection wash and the area that
	// fades for a cut.
	BRect label(corner, corner + BPoint(textWidth + GV_TREE_ICON, GV_TREE_V_INT));
	if (mode == GV_DRAW_SELECTED) {
		view->PushState();
		view->SetLowColor(GV_WASH);
		view->SetDrawingMode(B_OP_COPY);
		view->FillRect(label, B_SOLID_LOW);
		view->PopState();
	}
	view->DrawIcon(isVolume);
	view->MovePenBy(GV_TREE_ICON, GV_TREE_V_TEXT_START);

	char name[B_FILE_NAME_LENGTH];
	GetName(name);
	DrawBeName(view, name);
	// A folder cut and not yet pasted fades into what lies under it.
	GvClipboard::FadeIfCut(view, ref, label, mode == GV_DRAW_SELECTED ? GV_WASH
		: view->LowColor());
}
