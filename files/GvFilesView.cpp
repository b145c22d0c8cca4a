// The rows of the file list: the chain, the rebuild, the pane's status and
// the size text.

#include "files/GvFilesView.h"

#include <Directory.h>
#include <Message.h>
#include <Messenger.h>
#include <Window.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <sys/stat.h>

#include "files/FileItem.h"
#include "panes/Commands.h"
#include "panes/Follower.h"
#include "panes/GvRenView.h"

namespace {

// An entry as the folder's walk found it, its name in the walk's own text.
struct ListedEntry {
	size_t nameAt;
	mode_t mode;
	off_t size;
	bigtime_t modified;
};

// The kind of row an entry of that mode makes; -1 for none.
int KindOf(mode_t mode)
{
	if (S_ISREG(mode))
		return GV_FILE_REGULAR;
	if (S_ISDIR(mode))
		return GV_FILE_FOLDER;
	if (S_ISLNK(mode))
		return GV_FILE_LINK;
	return -1;
}

// The folder's walk and the lstat of each entry, in one loop with no row
// made in between: the kernel's lookups then run measurably faster. ref is
// left with the folder's device and node; B_OK at the end of the folder.
status_t ReadEntries(BDirectory& folder, entry_ref* ref, std::vector<ListedEntry>* entries,
	std::string* names)
{
	status_t status = folder.InitCheck();
	while (status == B_OK) {
		status = folder.GetNextRef(ref);
		if (status == B_ENTRY_NOT_FOUND)
			return B_OK;
		struct stat st;
		if (status == B_OK && folder.GetStatFor(ref->name, &st) == B_OK) {
			entries->push_back({names->size(), st.st_mode, st.st_size,
				bigtime_t(st.st_mtim.tv_sec) * 1000000 + st.st_mtim.tv_nsec / 1000});
			names->append(ref->name, std::strlen(ref->name) + 1);
		}
	}
	return status;
}

// Whether the rows from first on are the entries listed, in any order: a
// row renamed here stays where it stood, wherever the folder lists it.
bool RowsAre(const FileItem* first, const std::vector<ListedEntry>& entries,
	const std::string& names, const GvViewChoice& choice)
{
	std::unordered_map<std::string_view, const FileItem*> rows;
	for (const FileItem* item = first; item != NULL; item = item->next)
		rows.emplace(item->ref.name, item);
	size_t matched = 0;
	for (const ListedEntry& entry : entries) {
		const char* name = names.c_str() + entry.nameAt;
		int kind = KindOf(entry.mode);
		if (kind < 0 || !choice.Shows(name))
			continue;
		auto row = rows.find(name);
		if (row == rows.end() || row->second->kind != kind || row->second->size != entry.size
			|| row->second->modified != entry.modified) {
			return false;
		}
		matched++;
	}
	return matched == rows.size();
}

}

GvFilesView::GvFilesView(BRect frame, const char* name)
	: GvTargetView(frame, name, B_FOLLOW_ALL, B_WILL_DRAW | B_FRAME_EVENTS | B_NAVIGABLE),
	  lastIndex(-1),
	  widestRow(0),
	  enabled(true),
	  readOnly(false),
	  isVolume(false),
	  totalSize(0),
	  readError(B_OK),
	  device(0),
	  first(NULL),
	  selected(NULL),
	  selectionCount(0),
	  anchor(NULL),
	  renameView(new GvRenView(plainFont, BRect(0, 0, GV_FILES_TEXT, GV_FILES_V_INT))),
	  treeMessenger(NULL),
	  follower(std::make_unique<GvFollower>(this)),
	  followed(true),
	  treeFollowed(true),
	  arrivals(0),
	  pressedRow(NULL),
	  pressModifiers(0)
{
}

GvFilesView::~GvFilesView()
{
	// The frame may have deleted its scroll bars before its pane.
	verticalBar = horizontalBar = NULL;
	RemoveAll();
	RemoveChild(renameView);
	delete renameView;
	delete treeMessenger;
}

void GvFilesView::_Reindex(int32 index)
{
	int32 count = int32(rows.size());
	first = count > 0 ? rows[0] : NULL;
	if (index > 0 && index <= count)
		rows[index - 1]->next = index < count ? rows[index] : NULL;
	for (int32 i = index; i < count; i++) {
		rows[i]->index = i;
		rows[i]->prev = i > 0 ? rows[i - 1] : NULL;
		rows[i]->next = i + 1 < count ? rows[i + 1] : NULL;
	}
}

void GvFilesView::_Measure(const FileItem* item)
{
	widestRow = std::max(widestRow, item->TextsEnd(this, GV_FILES_LEFT));
	AdjustScrollBars(Bounds().Width(), Bounds().Height());
}

// The header shows the row count and the total size.
void GvFilesView::_InvalidateHeader()
{
	BRect bounds = Bounds();
	Invalidate(BRect(bounds.left, 0, bounds.right, FilesGeometry::RowTop(0) - 1));
	_MeasureHeader();
}

int32 GvFilesView::AppendItem(FileItem* item)
{
	if (item == NULL)
		return GV_NOTHING_DONE;
	item->arrival = arrivals++;
	int32 index = _PlaceOf(item);
	rows.insert(rows.begin() + index, item);
	_Reindex(index);
	lastIndex++;
	totalSize += item->size;
	_InvalidateHeader();
	_Measure(item);
	BRect bounds = Bounds();
	Invalidate(BRect(bounds.left, FilesGeometry::RowTop(index), bounds.right, bounds.bottom));
	return GV_DONE;
}

void GvFilesView::_Append(FileItem* item)
{
	if (first == NULL)
		first = item;
	else {
		FileItem* last = rows.back();
		last->next = item;
		item->prev = last;
	}
	item->index = int32(rows.size());
	item->arrival = arrivals++;
	rows.push_back(item);
	lastIndex++;
	totalSize += item->size;
	widestRow = std::max(widestRow, item->TextsEnd(this, GV_FILES_LEFT));
}

int32 GvFilesView::RemoveItem(FileItem* item)
{
	int32 index = IndexOf(item);
	if (index < 0)
		return GV_INVALID_ARGUMENT;
	if (item == selected)
		selected = NULL;
	if (item == anchor)
		anchor = NULL;
	if (item == pressedRow)
		pressedRow = NULL;
	if (item->inSelection)
		selectionCount--;
	rows.erase(rows.begin() + index);
	_Reindex(index);
	lastIndex--;
	totalSize -= item->size;
	item->prev = item->next = NULL;
	delete item;
	_InvalidateHeader();
	AdjustScrollBars(Bounds().Width(), Bounds().Height());
	return GV_DONE;
}

void GvFilesView::RemoveAll()
{
	// Each row is cut off before it goes, so that no unlinking walks on.
	// They go in the order they came, which the heap takes back several
	// times faster than a sorted order.
	std::vector<FileItem*> cameIn(arrivals);
	for (FileItem* item : rows)
		cameIn[item->arrival] = item;
	for (FileItem* item : cameIn) {
		if (item == NULL)
			continue;
		item->prev = item->next = NULL;
		delete item;
	}
	rows.clear();
	arrivals = 0;
	lastIndex = -1;
	totalSize = 0;
	selected = NULL;
	selectionCount = 0;
	anchor = NULL;
	pressedRow = NULL;
	first = NULL;
	widestRow = 0;
	AdjustScrollBars(Bounds().Width(), Bounds().Height());
}

FileItem* GvFilesView::ItemAt(int32 index) const
{
	if (index < 0 || index > lastIndex)
		return NULL;
	return rows[index];
}

int32 GvFilesView::IndexOf(const FileItem* item) const
{
	if (item == NULL || item->index < 0 || item->index > lastIndex
		|| rows[item->index] != item)
		return -1;
	return item->index;
}

void GvFilesView::CreateList(bool keepView, bool unlessUnchanged)
{
	BDirectory folder(&folderRef);
	std::vector<ListedEntry> entries;
	std::string names;
	entry_ref ref;
	status_t read = ReadEntries(folder, &ref, &entries, &names);
	if (unlessUnchanged && read == readError && RowsAre(first, entries, names, viewChoice))
		return;

	KeptView kept = keepView ? _KeptView() : KeptView();
	Disable();
	RemoveAll();
	if (folderRef == trashRef)
		readOnly = true;

	bool inTrash = folderRef == trashRef;
	bool onDesktop = folderRef == desktopRef;
	readError = read;
	for (const ListedEntry& entry : entries) {
		const char* name = names.c_str() + entry.nameAt;
		int kind = KindOf(entry.mode);
		if (kind < 0 || !viewChoice.Shows(name))
			continue;
		ref.set_name(name);
		int status = GV_FILE_ORDINARY;
		if (inTrash || ref == desktopRef || ref == trashRef || HoldsDesktopOrTrash(&ref))
			status = GV_FILE_PROTECTED;
		else if (onDesktop)
			status = GV_FILE_ON_DESKTOP;
		FileItem* item = new FileItem(&ref, entry.size, entry.modified, kind, status);
		if (inTrash)
			item->ReadTrashRecord();
		_Append(item);
	}
	if (viewChoice.Sorted())
		_Sort();

	_Follow(folder);
	_MeasureHeader();
	if (keepView)
		_Restore(kept);
	Invalidate();
	if (Window() != NULL)
		Window()->UpdateIfNeeded();
	enabled = true;
	if (!keepView)
		Select(0);
}

void GvFilesView::_Follow(const BDirectory& folder)
{
	node_ref node;
	std::vector<node_ref> shown;
	if (folder.GetNodeRef(&node) == B_OK)
		shown.push_back(node);
	followed = follower->Follow(shown);
}

int32 GvFilesView::GetStatus()
{
	if (readOnly)
		return GV_STATUS_READ_ONLY;
	BMessage selection;
	std::vector<FileItem*> items = _CommandRows(&selection);
	if (items.empty())
		return GV_STATUS_DESKTOP_OR_NONE;
	if (folderRef == trashRef)
		return GV_STATUS_PROTECTED;
	// Several rows are acted on when one of them can be.
	for (const FileItem* item : items) {
		if (item->status != GV_FILE_PROTECTED)
			return GV_STATUS_ORDINARY;
	}
	return GV_STATUS_PROTECTED;
}

void GvFilesView::FormatSize(off_t size, char* buffer)
{
	// The quotient is cut before it is printed: 2047 bytes are 1 ko.
	if (size <= 1023)
		std::sprintf(buffer, "%7d", int(size));
	else if (size <= 1048575)
		std::sprintf(buffer, "%4.0f ko", double(size / 1024));
	else
		std::sprintf(buffer, "%4.0f Mo", double(size / 1048576));
}

float GvFilesView::TextWidth(const char* text)
{
	auto known = textWidths.find(text);
	if (known != textWidths.end())
		return known->second;
	float width = plainFont.StringWidth(text);
	textWidths.emplace(text, width);
	return width;
}

void GvFilesView::GetSize(char* buffer) const
{
	FormatSize(totalSize, buffer);
}
