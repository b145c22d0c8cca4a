#ifndef GV_TREE_VIEW_H
#define GV_TREE_VIEW_H

#include <memory>
#include <vector>

#include <Entry.h>

#include "panes/Follower.h"
#include "panes/GvTargetView.h"
#include "tree/TreeGeometry.h"

class BBitmap;
class BDirectory;
class BMessenger;
class BScrollBar;
class BVolumeRoster;
class FolderItem;
class GvRenView;

// The left pane: every mounted persistent volume and the folders opened
// below it. Folders are read the first time they are opened, and again on
// F5; otherwise the tree learns of changes only through the 'rfsh'
// notifications its refresh hub applies, and through mount and unmount events.
class GvTreeView : public GvTargetView {
public:
	GvTreeView(BRect frame, const char* name);
	~GvTreeView() override;

	void MessageReceived(BMessage* message) override;
	void AttachedToWindow() override;
	void Draw(BRect update) override;
	void MouseDown(BPoint where) override;
	void KeyDown(const char* bytes, int32 numBytes) override;
	void FrameResized(float width, float height) override;
	void MakeFocus(bool focused = true) override;

	// The rows. Results: 1 done, 0 nothing done, 2 invalid argument.
	int32 AddItem(FolderItem* after, FolderItem* item);
	int32 AddUnder(FolderItem* parent, FolderItem* item);
	int32 RemoveItem(FolderItem* item);
	void RemoveAll();
	FolderItem* ItemAt(int32 index);
	int32 IndexOf(FolderItem* item);
	FolderItem* FindItem(const entry_ref* ref);
	FolderItem* FindLast();
	int32 Expand(FolderItem* item);
	int32 Collapse(FolderItem* item);
	// The child of parent that has ref, created when it is not there.
	FolderItem* FindItemUnder(FolderItem* parent, const entry_ref* ref);
	// The row of entry's folder below the volume row root, every folder on
	// the way read and expanded; entry is moved up to the volume's root.
	FolderItem* ExpandParentItem(FolderItem* root, BEntry* entry);
	// Shows, scrolls to and selects the folder ref of volume device.
	// B_NAME_NOT_FOUND when that volume has no row; the folder's own error
	// when it cannot be opened.
	status_t FindAndOpen(const entry_ref* ref, int32 device);

	// Volumes and reading.
	int32 InitTree();
	void AddVolume(int32 device);
	void RemoveVolume(int32 device);
	void Monitor(BMessage* message);
	int32 AddSubdirs(FolderItem* item);
	int32 Expand_Collapse(FolderItem* item);
	// Shows or hides the hidden folders as choice says, and orders every
	// folder's rows as it says.
	void SetViewChoice(const GvViewChoice& choice);
	// Whether the subfolder at ref gets a row: a hidden one only while
	// hidden entries are shown, unless it leads to the Desktop or the Trash,
	// which stay within reach.
	bool ShowsFolder(const entry_ref& ref) const;

	// Drawing.
	void DrawIcon(bool volume);
	void AdjustScrollBars(float width, float height);
	void Disable(BRect area);
	void Enable(BRect area);

	// Selection and commands.
	int32 Select(int32 index) override;
	int32 SelectedRow() override;
	int32 LastRow() override;
	void PopRowMenu(int32 index) override;
	std::string RowName(int32 index) override;
	int32 DropRowAt(BPoint where, const BMessage* drag) override;
	BRect DropFrame(int32 index) override;
	void UnSelect() override;
	int32 GetStatus();
	std::vector<entry_ref> ClipboardSources() override;
	bool PasteFolder(entry_ref* folder) override;
	void Open(BMessage* message);
	void Rename(int32 index);
	void PopMenu(FolderItem* item, BPoint where);
	void InitiateDrag(FolderItem* item);

	// File operations, each given the command or notification received.
	// A drop or a paste of one entry or several: an operation of its own
	// copies, moves or links each as the code says, into the folder the
	// drop landed on or the paste names.
	void Transfer(BMessage* message);
	void Delete(BMessage* message);
	void NewFolder(BMessage* message);
	void Refresh(BMessage* message);

	// Walking through folders: the parent of the selected one, and step
	// places back (negative) or forward through the folders shown.
	void ShowParent();
	void GoThroughShown(int32 step);

	// Owned; a child of the tree only while a rename is in progress.
	GvRenView* renameView;
	// The folder the rename editor was last opened on.
	entry_ref renameRef;
	std::unique_ptr<BVolumeRoster> volumeRoster;
	// The folders shown, oldest first, and the one shown now among them.
	struct ShownFolder {
		entry_ref ref;
		dev_t device;
	};
	std::vector<ShownFolder> shownFolders;
	size_t shownIndex;
	std::unique_ptr<BBitmap> folderIcon;
	std::unique_ptr<BBitmap> volumeIcon;
	// False while the pane is greyed out during a folder read.
	bool enabled;
	// The right end of the widest shown row.
	float widestRow;
	// The rows made so far, which give each its arrival.
	int32 arrivals;
	// The index of the last shown row (shown rows minus one); -1 when empty.
	int32 lastVisible;
	FolderItem* first;
	FolderItem* selected;
	// The file list; set by the window once both panes exist, deleted here.
	BMessenger* filesMessenger;
	// The open folders whose subfolders are shown, read again as other
	// programs change them; followed is false when some could not be
	// watched, which the list's header tells.
	GvFollower follower;
	bool followed;

private:
	static BPoint _RowOrigin(const FolderItem* item, int32 index);
	// The icon and name of item, at row index: what a click selects.
	static BRect _LabelFrame(const FolderItem* item, int32 index);
	// The right end of item's label.
	static float _RowRight(const FolderItem* item);
	// Sets item's textWidth from its label as it is now.
	void _Measure(FolderItem* item);
	// Brings item's row, at index, into sight from side to side when its
	// start is out of it: its start, and its end when the pane is wide
	// enough.
	void _ScrollAcrossTo(FolderItem* item, int32 index);
	// Sets the fields of a folder-shown 'rfsh' to item's folder.
	static void _DescribeFolder(BMessage* message, const FolderItem* item);

	void _Open(FolderItem* item);
	// Counts the shown rows and measures the widest, for the scroll bars.
	void _CountRows();
	// Closes the rename editor when its row is no longer under it.
	void _CheckEditorRow();
	// The row of the volume device: always a shown row at level 0.
	FolderItem* _VolumeRow(dev_t device);
	// The subfolders of folder that get rows, in the disk's order; false
	// when unreadable.
	bool _Subfolders(BDirectory& folder, std::vector<entry_ref>* folders) const;
	// Makes rows under parent for the folders that have none yet, at their
	// place in the order.
	void _AddChildren(FolderItem* parent, const std::vector<entry_ref>& folders);
	// How choice orders a folder's rows: 1 by name, -1 by name backwards, 0
	// as they came.
	static int _SiblingOrder(const GvViewChoice& choice);
	// Puts the rows under parent in the order; nothing for a NULL parent.
	void _SortChildren(FolderItem* parent);
	// Brings the selected row into sight after rows moved.
	void _ShowSelected();
	void _ReadAgain();
	// Compares item's rows below it with the disk, as _ReadAgain does for
	// every row; the row that took the selection from a row gone is kept in
	// holder.
	void _CompareWithDisk(FolderItem* item, FolderItem** holder);
	// Follows the open folders shown, after rows came, went, opened or closed.
	void _FollowShown();
	// A followed folder changed: its row is compared with the disk.
	void _FolderChanged(BMessage* message);
	int _StatusFor(const entry_ref* ref, const FolderItem* parent) const;
	bool _IsProtected(const FolderItem* item) const;

	// The folder a drop names: the row under a drop on the tree, else the
	// "destination ref" the file list adds. False when the drop cannot go
	// there, which the user is told, or when it is the release of a click
	// on the selected row, which is silent.
	bool _DropTarget(BMessage* message, const char* verb, bool trashAccepted,
		entry_ref* target);

	// The row a command names with "tree index", else the selected one.
	FolderItem* _CommandRow(BMessage* message);
	void _Renamed(BMessage* message);
	// Everything the tree tells the file list goes through here.
	void _TellFiles(BMessage* message);
	void _TellFiles(uint32 command);
	void HandTransfer(BMessage* message) override;
	// A transfer ended: a paste of a cut may have ended.
	void _Transferred(BMessage* message);

	// Adds the folder of item to the folders shown, after the current one.
	void _RememberShown(const FolderItem* item);

	// The events of a change notification.
	void _FolderLeft(BMessage* message, BMessage* outgoing);
	void _FolderCreated(BMessage* message, BRect* region);
	void _FolderRenamed(BMessage* message, BMessage* outgoing, BRect* region);
};

#endif
