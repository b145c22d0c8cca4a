#include "app/GvWindow.h"

#include <Application.h>
#include <Clipboard.h>
#include <Debug.h>
#include <Menu.h>
#include <MenuBar.h>
#include <MenuItem.h>
#include <Message.h>
#include <Messenger.h>
#include <Screen.h>

#include <algorithm>
#include <cstdio>
#include <utility>

#include "app/GvSplitter.h"
#include "files/GvFilesView.h"
#include "panes/Commands.h"
#include "panes/GvScrollView.h"
#include "panes/Look.h"
#include "tree/GvTreeView.h"

namespace {

struct Layout {
	BRect windowFrame;
	float treeRight;
	float paneBottom;
	float filesWidth;
};

// The least the file list's frame keeps of its width, the tree's of its
// right edge, and the window of its height: both panes keep their headers
// and a few rows in view.
const float kMinimumListWidth = 250;
const float kMinimumTreeRight = 100;
const float kMinimumHeight = 200;
// How far the splitter reaches on each side of the seam.
const float kSplitterReach = 3;

const Layout kLargeLayout = { BRect(60, 60, 739, 510), 200, 436, 450 };
const Layout kSmallLayout = { BRect(40, 40, 619, 440), 170, 386, 380 };

const Layout& CurrentLayout()
{
	return GvWindow::IsSmallScreen() ? kSmallLayout : kLargeLayout;
}

void SetUpPane(BView* pane)
{
	pane->SetViewColor(GV_GREY);
	pane->SetLowColor(GV_GREY);
	pane->SetDrawingMode(B_OP_OVER);
}

}

GvWindow::GvWindow(BRect frame, const char* title, const GvViewChoice& choice)
	: BWindow(frame, title, B_DOCUMENT_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL, 0,
		B_CURRENT_WORKSPACE),
	  viewChoice(choice)
{
	BuildMenus();
	MarkViewMenu();
	BuildPanes();
	tree->Select(0);
	tree->MakeFocus(true);
	// Rows cut here are drawn dimmed until the clipboard changes.
	be_clipboard->StartWatching(BMessenger(this));
}

GvWindow::~GvWindow()
{
	be_clipboard->StopWatching(BMessenger(this));
}

bool GvWindow::IsSmallScreen()
{
	BRect screen = BScreen(B_MAIN_SCREEN_ID).Frame();
	return screen.right - screen.left <= 640;
}

BRect GvWindow::FrameForScreen()
{
	return CurrentLayout().windowFrame;
}

void GvWindow::PrintGeometry()
{
	const Layout& layout = kLargeLayout;
	// A scroll frame reaches a bar's width past its pane; the list's frame
	// starts right after the tree's.
	const float inset = GvScrollView::kInset;
	float listFrameLeft = layout.treeRight + GvScrollView::kBarSize + 2;
	std::printf("tree_pane_x=%g pane_y=%g list_left=%g\n", inset, 19 + inset,
		listFrameLeft + inset);
	std::printf("tree_top=%g tree_left=%g tree_pitch=%g tree_indent=%g tree_text=%g "
		"tree_box=%g\n", TreeGeometry::kTop, TreeGeometry::kLeft, TreeGeometry::kPitch,
		TreeGeometry::kIndent, TreeGeometry::TextOrigin(0, 0).x - TreeGeometry::kLeft,
		(GV_TREE_BOX_MIN + GV_TREE_BOX_MAX) / 2);
	std::printf("files_top=%g files_pitch=%g files_text=%g\n", FilesGeometry::kTop,
		FilesGeometry::kPitch, FilesGeometry::TextOrigin(0).x);
}

void GvWindow::BuildMenus()
{
	BRect barFrame = Bounds();
	barFrame.bottom = 19;
	menuBar = new BMenuBar(barFrame, "", B_FOLLOW_LEFT_RIGHT | B_FOLLOW_TOP,
		B_ITEMS_IN_ROW, true);

	filesMenu = new BMenu("Files", B_ITEMS_IN_COLUMN);
	filesMenu->AddItem(new BMenuItem("Open", new BMessage(GV_OPEN), 'O', B_COMMAND_KEY));
	filesMenu->AddItem(new BMenuItem("Rename", new BMessage(GV_ASK_RENAME), 'R',
		B_COMMAND_KEY));
	filesMenu->AddItem(new BMenuItem("Move to trash", new BMessage(GV_DELETE), 'T',
		B_COMMAND_KEY));
	filesMenu->AddSeparatorItem();
	filesMenu->AddItem(new BMenuItem("Create a new folder", new BMessage(GV_NEW_FOLDER),
		'N', B_COMMAND_KEY));
	filesMenu->AddSeparatorItem();
	filesMenu->AddItem(new BMenuItem("Empty Trash", new BMessage(GV_EMPTY_TRASH)));
	filesMenu->AddSeparatorItem();
	filesMenu->AddItem(new BMenuItem("Quit", new BMessage(B_QUIT_REQUESTED), 'Q',
		B_COMMAND_KEY));
	filesMenu->SetTargetForItems(this);
	// The menus' status updates find their items by these places.
	VARNEL_ASSERT(filesMenu->ItemAt(GV_FILES_ITEM_OPEN)->Command() == GV_OPEN);
	VARNEL_ASSERT(filesMenu->ItemAt(GV_FILES_ITEM_RENAME)->Command() == GV_ASK_RENAME);
	VARNEL_ASSERT(filesMenu->ItemAt(GV_FILES_ITEM_DELETE)->Command() == GV_DELETE);
	VARNEL_ASSERT(filesMenu->ItemAt(GV_FILES_ITEM_NEW_FOLDER)->Command() == GV_NEW_FOLDER);
	VARNEL_ASSERT(filesMenu->ItemAt(GV_FILES_ITEM_EMPTY_TRASH)->Command() == GV_EMPTY_TRASH);

	editMenu = new BMenu("Edit", B_ITEMS_IN_COLUMN);
	editMenu->AddItem(new BMenuItem("Undo", new BMessage(GV_UNDO), 'Z', B_COMMAND_KEY));
	editMenu->AddItem(new BMenuItem("Redo", new BMessage(GV_REDO), 'Z',
		B_COMMAND_KEY | B_SHIFT_KEY));
	editMenu->AddSeparatorItem();
	editMenu->AddItem(new BMenuItem("Cut", new BMessage(B_CUT), 'X', B_COMMAND_KEY));
	editMenu->AddItem(new BMenuItem("Copy", new BMessage(B_COPY), 'C', B_COMMAND_KEY));
	editMenu->AddItem(new BMenuItem("Paste", new BMessage(B_PASTE), 'V', B_COMMAND_KEY));
	editMenu->AddSeparatorItem();
	editMenu->AddItem(new BMenuItem("Select All", new BMessage(B_SELECT_ALL), 'A',
		B_COMMAND_KEY));
	editMenu->AddSeparatorItem();
	editMenu->AddItem(new BMenuItem("Restore", new BMessage(GV_RESTORE)));
	editMenu->SetTargetForItems(this);
	MarkUndoItems();

	BMenu* helpMenu = new BMenu("Help", B_ITEMS_IN_COLUMN);
	BMenuItem* helpItem = new BMenuItem("Some Help ?", new BMessage(GV_HELP), 'H',
		B_COMMAND_KEY);
	helpItem->SetTarget(this);
	helpMenu->AddItem(helpItem);
	BMenuItem* aboutItem = new BMenuItem("About Varnel...",
		new BMessage(B_ABOUT_REQUESTED), 'B', B_COMMAND_KEY);
	aboutItem->SetTarget(be_app);
	helpMenu->AddItem(aboutItem);

	BuildViewMenu();

	menuBar->AddItem(filesMenu);
	menuBar->AddItem(editMenu);
	menuBar->AddItem(viewMenu);
	menuBar->AddItem(helpMenu);
}

void GvWindow::BuildViewMenu()
{
	viewMenu = new BMenu("View", B_ITEMS_IN_COLUMN);
	const std::pair<const char*, int32> orders[] = { { "Disk order", GV_ORDER_DISK },
		{ "Name", GV_ORDER_NAME }, { "Size", GV_ORDER_SIZE }, { "Kind", GV_ORDER_KIND },
		{ "Date modified", GV_ORDER_DATE } };
	for (const auto& [label, order] : orders) {
		BMessage* message = new BMessage(GV_SORT);
		message->AddInt32(GV_ORDER, order);
		viewMenu->AddItem(new BMenuItem(label, message));
	}
	viewMenu->AddSeparatorItem();
	for (bool descending : { false, true }) {
		BMessage* message = new BMessage(GV_SORT_DIRECTION);
		message->AddBool(GV_DESCENDING, descending);
		viewMenu->AddItem(new BMenuItem(descending ? "Descending" : "Ascending", message));
	}
	viewMenu->AddItem(new BMenuItem("Folders first", new BMessage(GV_FOLDERS_FIRST)));
	viewMenu->AddSeparatorItem();
	viewMenu->AddItem(new BMenuItem("Show hidden files", new BMessage(GV_SHOW_HIDDEN)));
	viewMenu->SetTargetForItems(this);
}

void GvWindow::BuildPanes()
{
	// A window the user sized differently last time has its panes grown or
	// shrunk by as much.
	const Layout& layout = CurrentLayout();
	float paneBottom = layout.paneBottom + Bounds().Height() - layout.windowFrame.Height();
	float filesWidth = layout.filesWidth + Bounds().Width() - layout.windowFrame.Width();

	tree = new GvTreeView(BRect(0, 19, layout.treeRight, paneBottom), "");
	SetUpPane(tree);
	// Before the tree reads its first folders.
	tree->viewChoice = viewChoice;
	treeFrame = new GvScrollView("Folders", tree, B_FOLLOW_LEFT | B_FOLLOW_TOP_BOTTOM);

	BRect seam = treeFrame->Frame();
	float filesLeft = seam.right + 1;
	fileList = new GvFilesView(
		BRect(filesLeft, 19, filesLeft + filesWidth, paneBottom), "");
	SetUpPane(fileList);
	fileList->viewChoice = viewChoice;
	filesFrame = new GvScrollView("Files", fileList, B_FOLLOW_ALL);

	splitter = new GvSplitter(BRect(seam.right - kSplitterReach, seam.top,
		seam.right + kSplitterReach - 1, seam.bottom));

	AddChild(menuBar);
	AddChild(treeFrame);
	AddChild(filesFrame);
	// Last, so that it lies over the frames' edges.
	AddChild(splitter);

	tree->filesMessenger = new BMessenger(fileList);
	fileList->treeMessenger = new BMessenger(tree);

	LimitSize();
}

float GvWindow::Splitter() const
{
	return treeFrame->Frame().right;
}

void GvWindow::SetSplitter(float x)
{
	x = std::max(std::min(x, Bounds().Width() - kMinimumListWidth), kMinimumTreeRight);
	float dx = x - Splitter();
	if (dx == 0)
		return;
	treeFrame->ResizeBy(dx, 0);
	filesFrame->MoveBy(dx, 0);
	filesFrame->ResizeBy(-dx, 0);
	splitter->MoveBy(dx, 0);
	LimitSize();
}

void GvWindow::LimitSize()
{
	SetSizeLimits(Splitter() + kMinimumListWidth, 32768, kMinimumHeight - 1, 32768);
}
