#ifndef GV_WINDOW_H
#define GV_WINDOW_H

#include <Window.h>

#include "app/GvUndoHistory.h"
#include "panes/ViewChoice.h"

class BMenu;
class BMenuBar;
class GvFilesView;
class GvScrollView;
class GvSplitter;
class GvTargetView;
class GvTreeView;

// The main window: the menu bar, the folder tree on the left and the file
// list on the right, each in its frame. It routes the menu commands to the
// pane that has the focus and handles Empty Trash, Help, the View menu,
// Undo and Redo and its title itself.
class GvWindow : public BWindow {
public:
	GvWindow(BRect frame, const char* title, const GvViewChoice& choice);
	~GvWindow() override;

	void MessageReceived(BMessage* message) override;
	bool QuitRequested() override;
	void MenusBeginning() override;
	// Ctrl+Y redoes too, beside the Redo item's own shortcut.
	void DispatchMessage(BMessage* message, BHandler* handler) override;

	// The two layouts: screens up to 640 pixels wide get the small one.
	static bool IsSmallScreen();
	static BRect FrameForScreen();
	// Prints, as shell assignments, where the panes and their rows lie in
	// the large layout: what the end-to-end scripts click, never retyped.
	static void PrintGeometry();

	// The splitter is the right edge of the tree's frame, in the window's
	// coordinates. Setting it moves the edge there as far as both panes
	// keep their least widths in the window as it is now.
	float Splitter() const;
	void SetSplitter(float x);

	BMenuBar* menuBar;
	BMenu* filesMenu;
	BMenu* editMenu;
	BMenu* viewMenu;
	GvTreeView* tree;
	GvFilesView* fileList;

private:
	void BuildMenus();
	void BuildViewMenu();
	// Marks the View menu's items as the choice is; the direction and the
	// folders' place mean nothing in disk order.
	void MarkViewMenu();
	void ChangeView(BMessage* message);
	// Both panes follow what the View menu chose.
	void SetViewChoice(const GvViewChoice& choice);
	void BuildPanes();
	// The window keeps room for the tree and the file list's least width.
	void LimitSize();
	void RouteToFocusedPane(BMessage* message);
	// The rename editor takes the Edit menu's commands while it is open.
	void RouteEditCommand(BMessage* message);
	// The focused pane; NULL when neither has the focus.
	GvTargetView* FocusedPane() const;
	void EmptyTrash();
	void ShowHelp();
	void ShowFolderInTitle(BMessage* message);
	// Names the operations Undo and Redo would turn back or do again.
	void MarkUndoItems();

	GvScrollView* treeFrame;
	GvScrollView* filesFrame;
	GvSplitter* splitter;
	GvViewChoice viewChoice;
	GvUndoHistory undoHistory;
	// The user chose to stop the operations still running and quit.
	bool quitWhenStopped = false;
};

// Files menu items, by index.
enum {
	GV_FILES_ITEM_OPEN = 0,
	GV_FILES_ITEM_RENAME = 1,
	GV_FILES_ITEM_DELETE = 2,
	GV_FILES_ITEM_NEW_FOLDER = 4,
	GV_FILES_ITEM_EMPTY_TRASH = 6
};

#endif
