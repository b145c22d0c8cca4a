#include "FileItem.h"

#include <Bitmap.h>
#include <MimeType.h>
#include <Node.h>
#include <NodeInfo.h>

#include "GvFilesView.h"
#include "Labels.h"
#include "Look.h"

FileItem::FileItem(const entry_ref* itemRef, off_t itemSize, int itemKind, int itemStatus)
	: kind(itemKind),
	  status(itemStatus),
	  size(itemSize),
	  icon(std::make_unique<BBitmap>(BRect(0, 0, 15, 15), B_CMAP8)),
	  ref(*itemRef),
	  prev(NULL),
	  next(NULL),
	  index(-1)
{
	kindText[0] = '\0';
	BNode node(&ref);
	BNodeInfo info(&node);
	if (info.GetType(kindText) != B_OK)
		kindText[0] = '\0';
	if (info.GetTrackerIcon(icon.get(), B_MINI_ICON) != B_OK)
		BNodeInfo::GetTrackerIcon(&ref, icon.get(), B_MINI_ICON);
	if (kindText[0] != '\0')
		BMimeType(kindText).GetShortDescription(kindText);
}

FileItem::~FileItem()
{
	if (prev != NULL)
		prev->next = next;
	if (next != NULL)
		next->prev = prev;
}

void FileItem::CopyIcon(BBitmap* destination) const
{
	destination->SetBits(icon->Bits(), icon->BitsLength(), 0, icon->ColorSpace());
}

void FileItem::DrawItem(GvFilesView* view, BPoint where, int mode)
{
	BRect bounds = view->Bounds();
	BRect band(bounds.left, where.y, bounds.right, where.y + GV_FILES_V_INT);
	if (mode != 0) {
		view->PushState();
		view->SetDrawingMode(B_OP_COPY);
		view->FillRect(band, B_SOLID_LOW);
		view->PopState();
	}
	view->MovePenTo(where);
	if (mode == 1) {
		view->PushState();
		view->SetDrawingMode(B_OP_COPY);
		view->SetLowColor(GV_WASH);
		view->FillRect(band, B_SOLID_LOW);
		view->PopState();
	}
	view->DrawBitmapAsync(icon.get(), where);

	view->MovePenBy(GV_FILES_ICON, 11);
	DrawBeName(view, ref.name);

	char sizeText[20];
	GvFilesView::FormatSize(size, sizeText);
	view->MovePenTo(where.x + GV_FILES_ICON + GV_FILES_TEXT, where.y + 11);
	view->DrawString(sizeText);

	const char* kindLabel = kind == GV_FILE_FOLDER ? "Folder"
		: kind == GV_FILE_LINK ? "Link" : kindText;
	view->DrawString(kindLabel, BPoint(where.x + GV_FILES_ICON + GV_FILES_TEXT + 60, where.y + 11));
}
