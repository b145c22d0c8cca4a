#ifndef GV_FILES_VIEW_H
#define GV_FILES_VIEW_H

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <Entry.h>

#include "files/FilesGeometry.h"
#include "panes/GvTargetView.h"

class BDirectory;
class BMessenger;
class BScrollBar;
class FileItem;
class GvFollower;
class GvRenView;

// The right pane: the entries of the folder the tree last showed, in the
// order the View menu chose: the folder's own, or sorted. The list is read
// again whole each time a folder is shown or refreshed; only a move to the
// trash or a rename made here changes single rows in between.
class GvFilesView : public GvTargetView {
public:
	GvFilesView(BRect frame, const char* name);
	~GvFilesView() override;

	void MessageReceived(BMessage* message) override;
	void AttachedToWindow() override;
	void Draw(BRect update) override;
	void MouseDown(BPoint where) override;
	void KeyDown(const char* bytes, int32 numBytes) override;
	void FrameResized(float width, float height) override;
	void MakeFocus(bool focused = true) override;
	void MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage) override;
	void MouseUp(BPoint where) override;

	// The rows, in the order shown. Results: 1 done, 0 no row given, 2
	// nothing to act on. A row added goes to its place in the order, which
	// in disk order is after the last.
	int32 AppendItem(FileItem* item);
	int32 RemoveItem(FileItem* item);
	void RemoveAll();
	FileItem* ItemAt(int32 index) const;
	int32 IndexOf(const FileItem* item) const;
	// Reads the folder again and selects the first row. With keepView the
	// list stays as the user left it wherever the rows still there allow:
	// the same folder is read again under work the user has moved on from.
	// With unlessUnchanged, rows that still match the folder stay as they
	// are.
	void CreateList(bool keepView = false, bool unlessUnchanged = false);
	// Orders the rows and shows or hides the hidden ones as choice says;
	// the selection and the focused row stay, and the focused row in sight.
	void SetViewChoice(const GvViewChoice& choice);
	int32 GetStatus();
	// The size text of totalSize; buffer holds at least 20 bytes.
	void GetSize(char* buffer) const;
	// The size text of size: bytes, "ko" or "Mo".
	static void FormatSize(off_t size, char* buffer);
	// The width of text in the plain font. Rows share few sizes and kinds,
	// so each text is measured once.
	float TextWidth(const char* text);

	// Drawing.
	void DrawHeader();
	void Disable();
	void Enable();
	void AdjustScrollBars(float width, float height);

	// Selection and opening.
	int32 Select(int32 index) override;
	int32 DropRowAt(BPoint where, const BMessage* drag) override;
	BRect DropFrame(int32 index) override;
	int32 SelectedRow() override;
	int32 LastRow() override;
	void PopRowMenu(int32 index) override;
	std::string RowName(int32 index) override;
	void UnSelect() override;
	// Several rows at once. selected is the focused row: the one last
	// clicked or moved to with the keys, in the selection or not; Select
	// makes it the only row selected, as a plain click does.
	// Adds row index to the selection, or takes it out; it gets the focus.
	void ToggleRow(int32 index);
	// Selects the rows from the anchor to index alone; index gets the focus.
	void SelectRange(int32 index);
	void SelectAll();
	// The rows selected, in order.
	std::vector<FileItem*> SelectedItems() const;
	std::vector<entry_ref> ClipboardSources() override;
	bool PasteFolder(entry_ref* folder) override;
	void Open(FileItem* item);
	void Rename(int32 index);
	// Puts the command's rows of the trash back where they came from.
	void Restore(BMessage* message);
	// Whether the trash is shown with selected rows whose records tell
	// where they came from.
	bool CanRestore();

	// Commands.
	void PopMenu(FileItem* item, BPoint where);
	// Drags the selection when item is one of several selected, else item
	// alone, for the drop code (GV_MOVE, GV_COPY or GV_LINK).
	void InitiateDrag(FileItem* item, uint32 code);
	void SendToTree(BMessage* message);
	static void CopyMessage(const BMessage* source, BMessage* destination);
	void Delete(BMessage* message);

	// Index of the last row; -1 when the list is empty.
	int32 lastIndex;
	// The right end of the widest row's texts or header since the list was
	// emptied.
	float widestRow;
	// False while the list is read again.
	bool enabled;
	// The folder shown is on a read-only volume, or is the Trash.
	bool readOnly;
	// The folder shown is a volume's root.
	bool isVolume;
	off_t totalSize;
	// Why the folder shown could not be read to its end; B_OK when it was.
	status_t readError;
	// The folder's device as the tree gave it.
	dev_t device;
	FileItem* first;
	FileItem* selected;
	// How many rows are in the selection.
	int32 selectionCount;
	// Where ranges selected with Shift start: the last row selected alone
	// or toggled.
	FileItem* anchor;
	entry_ref folderRef;
	// Owned; a child of the list only while a rename is under way.
	GvRenView* renameView;
	// The tree; set by the window once both panes exist, deleted here.
	BMessenger* treeMessenger;
	// The folder shown is read again as other programs change it; followed
	// is false when it could not be watched, and F5 is needed, as
	// treeFollowed is when some of the tree's open folders could not.
	std::unique_ptr<GvFollower> follower;
	bool followed;
	bool treeFollowed;

private:
	// What a reading of the same folder keeps of the list; rows are made
	// anew, so they are kept by name.
	struct KeptView {
		std::unordered_set<std::string> selection;
		std::string focused;
		std::string anchor;
		BPoint scrolled;
	};
	KeptView _KeptView() const;
	// Follows folder, the one just read, instead of the one shown before.
	void _Follow(const BDirectory& folder);
	// Selects, focuses and scrolls the new rows as kept says.
	void _Restore(const KeptView& kept);
	// The rename editor follows its entry's row, or closes when the entry
	// is gone.
	void _FollowEditor();
	// The row a command names with "files index", else the selected one.
	FileItem* _CommandRow(BMessage* message);
	// The rows a command acts on: the selection when the row it names is
	// one of several selected, else that row alone.
	std::vector<FileItem*> _CommandRows(BMessage* message);
	// Puts a row in the selection or takes it out; drawing it is left to
	// the caller, once for many rows.
	void _Mark(FileItem* item, bool inSelection);
	// The header counts the rows selected while there are several.
	void _SelectionChanged(int32 before);
	// Draws a row as its selection and focus say.
	void _DrawRow(FileItem* item);
	// Whether the row shows the focused row's dotted outline: only while
	// the selection is not that row alone.
	bool _ShowsFocusOutline(const FileItem* item) const;
	void _DrawFocusOutline(int32 index);
	// Shift with a key that moves: the selection reaches the row moved to.
	bool _ExtendWithKey(char key, int32 modifiers);
	// A press whose meaning waits for the pointer: once it has moved a few
	// pixels, a drag; released before, a click.
	void _ResolvePress(bool dragged);
	void _TellTree(BMessage* message);
	// The command's rows that can go back where they came from.
	std::vector<FileItem*> _Restorable(BMessage* message);
	void HandTransfer(BMessage* message) override;
	// Takes the row of an entry gone to the trash out of the list.
	void _Trashed(FileItem* item);
	void _OpenInTree(const entry_ref* ref, dev_t folderDevice);
	void _ShowFolder(BMessage* message);
	void _Renamed(BMessage* message);
	void _EmptySpaceMenu(BPoint where);
	void _InvalidateHeader();
	// Renumbers and links again the rows from index on, after rows came,
	// went or moved.
	void _Reindex(int32 index);
	// Links item after the last row, counts it and widens the widest row to
	// it; setting the scroll bars' range is left to the caller, once for a
	// whole folder.
	void _Append(FileItem* item);
	// Puts every row in the order viewChoice asks for.
	void _Sort();
	// Where item, which is not among the rows, goes in the order shown.
	int32 _PlaceOf(FileItem* item) const;
	// Moves item to its place in the order shown, after its name changed;
	// in disk order it stays where it stood.
	void _Replace(FileItem* item);
	// Widens widestRow to item's texts, or to the header's, and sets the
	// scroll bars.
	void _Measure(const FileItem* item);
	void _MeasureHeader();
	// Draws the header's line, or only measures it; its right end, -1 when
	// the folder is gone. bfs tells whether the volume is a "bfs" one.
	float _HeaderLine(bool draw, bool* bfs);

	// Every row in order, so that a row is found from its index at once.
	std::vector<FileItem*> rows;
	// How many rows came since the list was emptied.
	int32 arrivals;
	// The entry the rename editor was opened on.
	entry_ref renameRef;
	std::unordered_map<std::string, float> textWidths;
	// The row of the press waiting for the pointer; NULL when none.
	FileItem* pressedRow;
	BPoint pressPoint;
	int32 pressModifiers;
};

#endif
