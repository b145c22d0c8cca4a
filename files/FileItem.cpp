/*
 * Makes one row of the file list. It holds an entry's ref, size, modification time, kind and
 * status, its neighbours in a doubly linked list, and its index. Construction guesses the entry's
 * MIME type and borrows the kind text and icon of that type from a shared table, falling back to
 * the entry's own mini icon. An optional trash record replaces the shown name with the original
 * one and the kind column with the folder it came from and the time it was deleted. DrawItem and
 * TextsEnd lay out the same columns, the icon first and then the name, size and kind.
 */
#include "files/FileItem.h"

#include <Bitmap.h>
#include <File.h>
#include <Font.h>
#include <MimeType.h>
#include <NodeInfo.h>
#include <Path.h>
#include <TrashInfo.h>

#include <algorithm>
#include <ctime>

#include "files/FileKinds.h"
#include "files/GvFilesView.h"
#include "panes/Commands.h"
#include "panes/GvClipboard.h"
#include "panes/Labels.h"
#include "panes/Look.h"

namespace {

// Folders and links have the platform's own types. A file is typed from its
// name, and from its first bytes only when the name says nothing: a folder
// is listed without opening any of its entries but those.
void GuessType(const entry_ref& ref, int kind, off_t size, BMimeType* type)
{
	// No content is read for folders or links.
	if (kind == GV_FILE_FOLDER || kind == GV_FILE_LINK) {
		type->SetTo(kind == GV_FILE_FOLDER ? B_DIRECTORY_MIME_TYPE : B_SYMLINK_MIME_TYPE);
		return;
	}
	BMimeType::GuessMimeType(ref.name, type);
	// Only the generic octet-stream guess leads to reading the file's head.
	if (!(*type == "application/octet-stream"))
		return;
	char head[4096];
	ssize_t length = 0;
	// An empty file is never opened, so it is guessed from zero bytes.
	if (size > 0) {
		BFile file(&ref, B_READ_ONLY);
		length = file.Read(head, sizeof(head));
	}
	// When the read fails, the guess made from the name stays in place.
	if (length >= 0)
		BMimeType::GuessMimeType(head, int32(length), type);
}

}

FileItem::FileItem(const entry_ref* itemRef, off_t itemSize, bigtime_t itemModified,
	int itemKind, int itemStatus)
	: kind(itemKind),
	  status(itemStatus),
	  size(itemSize),
	  modified(itemModified),
	  ref(*itemRef),
	  kindText(""),
	  prev(NULL),
	  next(NULL),
	  index(-1),
	  arrival(0),
	  inSelection(false)
{
	ReadType();
}

void FileItem::ReadType()
{
	BMimeType type;
	GuessType(ref, kind, size, &type);
	const FileKind& shared = KindOfType(type);
	// The kind text points into the shared kind's string rather than holding a copy.
	kindText = shared.text.c_str();
	icon = shared.icon;
	// The entry itself is opened only when no theme has an icon of its type.
	if (icon == NULL) {
		// The bitmap is 16 by 16 pixels, the size of a mini icon.
		auto own = std::make_shared<BBitmap>(BRect(0, 0, 15, 15), B_CMAP8);
		BNodeInfo::GetTrackerIcon(&ref, own.get(), B_MINI_ICON);
		icon = std::move(own);
	}
}

void FileItem::ReadTrashRecord()
{
	BPath origin;
	time_t deleted;
	BPath folder;
	// Without an origin, trashed stays empty, and the row shows the ref's name and the ordinary
	// kind.
	if (get_trash_origin(&ref, &origin, &deleted) != B_OK || origin.GetParent(&folder) != B_OK)
		return;
	std::string from = std::string("from ") + folder.Path();
	struct tm local;
	char date[32];
	// The text is "from" plus the original parent folder, followed by the deletion time as
	// year-month-day hour:minute only when that time converts and formats.
	if (deleted != time_t(-1) && localtime_r(&deleted, &local) != NULL
		&& strftime(date, sizeof(date), ", %Y-%m-%d %H:%M", &local) > 0) {
		from += date;
	}
	trashed = std::make_unique<const Trashed>(Trashed{ origin.Leaf(), from });
}

FileItem::~FileItem()
{
	// Unlinks this row so that its neighbours point at each other.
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
	// GV_DRAW_OVER keeps what is already drawn, and a selected row is washed over the cleared
	// band.
	if (mode != GV_DRAW_OVER) {
		view->PushState();
		view->SetDrawingMode(B_OP_COPY);
		view->FillRect(band, B_SOLID_LOW);
		view->PopState();
	}
	if (mode == GV_DRAW_SELECTED) {
		view->PushState();
		view->SetDrawingMode(B_OP_COPY);
		view->SetLowColor(GV_WASH);
		view->FillRect(band, B_SOLID_LOW);
		view->PopState();
	}
	view->DrawBitmapAsync(icon.get(), where);

	// A long name is cut before the size column; the rename editor shows it
	// whole.
	BFont font;
	view->GetFont(&font);
	float nameLeft = where.x + GV_FILES_ICON;
	float sizeLeft = nameLeft + GV_FILES_TEXT;
	view->MovePenTo(nameLeft, where.y + 11);
	DrawBeName(view, FitLabel(font, ShownName(), GV_FILES_TEXT - GV_FILES_NAME_GAP).c_str());

	char sizeText[20];
	GvFilesView::FormatSize(size, sizeText);
	view->DrawString(sizeText, BPoint(sizeLeft, where.y + 11));
	view->DrawString(KindLabel(), BPoint(sizeLeft + GV_FILES_SIZE, where.y + 11));

	GvClipboard::FadeIfCut(view, ref, BRect(where.x, band.top, bounds.right, band.bottom),
		mode == GV_DRAW_SELECTED ? GV_WASH : view->LowColor());
}

float FileItem::TextsEnd(GvFilesView* view, float left) const
{
	float sizeLeft = left + GV_FILES_ICON + GV_FILES_TEXT;
	char sizeText[20];
	GvFilesView::FormatSize(size, sizeText);
	// Returns the further right of the size text's end and the kind text's end, at the same
	// offsets DrawItem uses.
	return std::max(sizeLeft + view->TextWidth(sizeText),
		sizeLeft + GV_FILES_SIZE + view->TextWidth(KindLabel()));
}

const char* FileItem::ShownName() const
{
	return trashed != NULL ? trashed->name.c_str() : ref.name;
}

const char* FileItem::KindLabel() const
{
	if (trashed != NULL)
		return trashed->from.c_str();
	// Folders and links get fixed labels, and other entries get their type's text.
	return kind == GV_FILE_FOLDER ? "Folder" : kind == GV_FILE_LINK ? "Link" : kindText;
}
