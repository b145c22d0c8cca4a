#ifndef FILE_ITEM_H
#define FILE_ITEM_H

#include <memory>
#include <string>

#include <Entry.h>
#include <Point.h>

class BBitmap;
class GvFilesView;

// What an entry is; other kinds (devices, pipes, sockets) get no row.
enum {
	GV_FILE_REGULAR = 1,
	GV_FILE_FOLDER = 2,
	GV_FILE_LINK = 3
};

// Where a row lies; only a protected row is acted on (no rename, no move to
// the trash, no popup menu).
enum {
	GV_FILE_ORDINARY = 0,
	GV_FILE_ON_DESKTOP = 2,
	GV_FILE_PROTECTED = 3
};

// One row of the file list. The rows form a chain in the order shown; each
// row's entry is examined once, when the row is made.
class FileItem {
public:
	// Reads the entry's type, its description and its 16 x 16 icon.
	FileItem(const entry_ref* itemRef, off_t itemSize, bigtime_t itemModified, int itemKind,
		int itemStatus);
	// Unlinks the row from its neighbours.
	~FileItem();

	FileItem(const FileItem&) = delete;
	FileItem& operator=(const FileItem&) = delete;

	// The kind text and the icon, from the entry as it is now.
	void ReadType();
	// destination is a 16 x 16 B_CMAP8 bitmap.
	void CopyIcon(BBitmap* destination) const;
	// mode 0 draws on the background already there, 1 draws the row
	// selected, 2 clears its band and draws it plain.
	void DrawItem(GvFilesView* view, BPoint where, int mode);
	// The right end of the row's texts in view, for a row whose left edge
	// is at left; the name never reaches past the size column.
	float TextsEnd(GvFilesView* view, float left) const;
	// What the kind column shows.
	const char* KindLabel() const;

	int32 kind;
	int32 status;
	off_t size;
	// When the entry was last modified, in microseconds since 1970.
	bigtime_t modified;
	// Shared by the rows of a type, unless the entry has one of its own.
	std::shared_ptr<const BBitmap> icon;
	entry_ref ref;
	// The type's description, else the type itself; empty when none.
	// Shared by the rows of a type: see FileKinds.h.
	const char* kindText;
	FileItem* prev;
	FileItem* next;
	// The row's place in the list, kept by the list.
	int32 index;
	// When the row came to the list: the folder's own order, then the rows
	// added since. Disk order is this order.
	int32 arrival;
	// Whether the row is one of the rows selected.
	bool inSelection;

	// An entry of the trash, as its record tells: the name it had and
	// where it came from, and when.
	struct Trashed {
		std::string name;
		std::string from;
	};
	// NULL for entries outside the trash, and for those without a record.
	std::unique_ptr<const Trashed> trashed;
	// Reads the entry's trash record; the row then shows what it tells.
	void ReadTrashRecord();
	// The name the row shows: the entry's, or the one it had before it
	// went to the trash.
	const char* ShownName() const;

};

#endif
