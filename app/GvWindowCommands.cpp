#include "app/GvWindow.h"

#include <Alert.h>
#include <Application.h>
#include <Directory.h>
#include <Entry.h>
#include <FindDirectory.h>
#include <Menu.h>
#include <MenuBar.h>
#include <MenuItem.h>
#include <Message.h>
#include <Messenger.h>
#include <Path.h>
#include <Roster.h>
#include <TextView.h>

#include <string>

#include "app/WindowSettings.h"
#include "files/GvFilesView.h"
#include "ops/CopyWindow.h"
#include "ops/EmptyTrash.h"
#include "panes/Commands.h"
#include "panes/GvClipboard.h"
#include "tree/GvTreeView.h"

// Quitting while operations run stops them first, once the user agrees:
// each ends as Escape ends it, and the window quits when the last is over.
bool GvWindow::QuitRequested()
{
	if (GvOperation::CountUnfinished() > 0) {
		if (!quitWhenStopped) {
			BAlert* alert = new BAlert("", "Files are still being copied, moved or deleted."
				"\n\nStop now and quit? What is done stays done, and no file is left "
				"half-written.", "Don't quit", "Stop and quit", NULL, B_WIDTH_AS_USUAL,
				B_WARNING_ALERT);
			alert->SetShortcut(0, B_ESCAPE);
			if (alert->Go() != 1)
				return false;
			quitWhenStopped = true;
		}
		GvOperation::StopAll();
		if (GvOperation::CountUnfinished() > 0)
			return false;
	}
	WriteWindowSettings(Frame(), Splitter(), viewChoice);
	be_app->PostMessage(B_QUIT_REQUESTED);
	return true;
}

void GvWindow::MenusBeginning()
{
	int32 status = GV_STATUS_NO_FOCUS;
	BMenuItem* openItem = filesMenu->ItemAt(GV_FILES_ITEM_OPEN);
	if (tree->IsFocus()) {
		openItem->SetLabel("Expand/Collapse");
		status = tree->GetStatus();
	}
	if (fileList->IsFocus()) {
		openItem->SetLabel("Open");
		status = fileList->GetStatus();
	}

	bool open = status != GV_STATUS_NO_FOCUS;
	bool change = status == GV_STATUS_ORDINARY;
	bool create = status == GV_STATUS_ORDINARY || status == GV_STATUS_DESKTOP_OR_NONE
		|| status == GV_STATUS_VOLUME;
	openItem->SetEnabled(open);
	filesMenu->ItemAt(GV_FILES_ITEM_RENAME)->SetEnabled(change);
	filesMenu->ItemAt(GV_FILES_ITEM_DELETE)->SetEnabled(change);
	filesMenu->ItemAt(GV_FILES_ITEM_NEW_FOLDER)->SetEnabled(create);

	// The rename editor cuts, copies and pastes its text; a pane, entries.
	bool editing = dynamic_cast<BTextView*>(CurrentFocus()) != NULL;
	GvTargetView* pane = FocusedPane();
	bool copy = pane != NULL && !pane->ClipboardSources().empty();
	entry_ref folder;
	editMenu->FindItem(B_CUT)->SetEnabled(editing || (copy && change));
	editMenu->FindItem(B_COPY)->SetEnabled(editing || copy);
	editMenu->FindItem(B_PASTE)->SetEnabled(editing
		|| (pane != NULL && pane->PasteFolder(&folder)));
	editMenu->FindItem(B_SELECT_ALL)->SetEnabled(editing
		|| (fileList->IsFocus() && fileList->LastRow() >= 0));
	editMenu->FindItem(GV_RESTORE)->SetEnabled(fileList->CanRestore());
	MarkUndoItems();

	// A trash that cannot be read keeps the item enabled: trying is harmless.
	BPath trashPath;
	int32 trashCount = B_ERROR;
	if (find_directory(B_TRASH_DIRECTORY, &trashPath, false) == B_OK) {
		BDirectory trash(trashPath.Path());
		trashCount = trash.CountEntries();
	}
	filesMenu->ItemAt(GV_FILES_ITEM_EMPTY_TRASH)->SetEnabled(trashCount != 0);
}

void GvWindow::MessageReceived(BMessage* message)
{
	switch (message->what) {
		case GV_OPEN:
		case GV_ASK_RENAME:
		case GV_DELETE:
		case GV_NEW_FOLDER:
			RouteToFocusedPane(message);
			break;
		case B_CUT:
		case B_COPY:
		case B_PASTE:
		case B_SELECT_ALL:
			RouteEditCommand(message);
			break;
		case B_CLIPBOARD_CHANGED:
			if (GvClipboard::Changed()) {
				tree->Invalidate();
				fileList->Invalidate();
			}
			break;
		case GV_SHOW_PARENT:
		case GV_GO_BACK:
		case GV_GO_FORWARD:
			tree->MessageReceived(message);
			break;
		case GV_EMPTY_TRASH:
			EmptyTrash();
			break;
		case GV_RESTORE:
			fileList->MessageReceived(message);
			break;
		case GV_SORT:
		case GV_SORT_DIRECTION:
		case GV_FOLDERS_FIRST:
		case GV_SHOW_HIDDEN:
			ChangeView(message);
			break;
		case GV_UNDOABLE:
			undoHistory.Add(GvUndoRecord(message));
			break;
		case GV_UNDO:
			undoHistory.Undo(BMessenger(tree), BMessenger(fileList));
			break;
		case GV_REDO:
			undoHistory.Redo(BMessenger(tree), BMessenger(fileList));
			break;
		case GV_OPERATION_ENDED:
			if (quitWhenStopped && GvOperation::CountUnfinished() == 0)
				PostMessage(B_QUIT_REQUESTED);
			break;
		case GV_HELP:
			ShowHelp();
			break;
		case GV_REFRESH:
			ShowFolderInTitle(message);
			break;
		default:
			BWindow::MessageReceived(message);
	}
}

void GvWindow::MarkUndoItems()
{
	BMenuItem* undoItem = editMenu->FindItem(GV_UNDO);
	undoItem->SetLabel(undoHistory.UndoLabel().c_str());
	undoItem->SetEnabled(undoHistory.CanUndo());
	BMenuItem* redoItem = editMenu->FindItem(GV_REDO);
	redoItem->SetLabel(undoHistory.RedoLabel().c_str());
	redoItem->SetEnabled(undoHistory.CanRedo());
}

void GvWindow::DispatchMessage(BMessage* message, BHandler* handler)
{
	uint32 modifiers = uint32(message->GetInt32(GV_MODIFIERS, 0));
	int32 raw = message->GetInt32(GV_RAW_CHAR, 0);
	char key = raw > 0 && raw < 0x80 ? char(raw) : message->GetString(GV_BYTES, "")[0];
	if (message->what == B_KEY_DOWN && (modifiers & (B_CONTROL_KEY | B_COMMAND_KEY)) != 0
		&& (modifiers & B_SHIFT_KEY) == 0 && (key == 'y' || key == 'Y')) {
		PostMessage(GV_REDO);
		return;
	}
	BWindow::DispatchMessage(message, handler);
}

void GvWindow::SetViewChoice(const GvViewChoice& choice)
{
	viewChoice = choice;
	fileList->SetViewChoice(choice);
	tree->SetViewChoice(choice);
	MarkViewMenu();
}

void GvWindow::ChangeView(BMessage* message)
{
	GvViewChoice choice = viewChoice;
	switch (message->what) {
		case GV_SORT:
			choice.order = message->GetInt32(GV_ORDER, choice.order);
			break;
		case GV_SORT_DIRECTION:
			choice.descending = message->GetBool(GV_DESCENDING, choice.descending);
			break;
		case GV_FOLDERS_FIRST:
			choice.foldersFirst = !choice.foldersFirst;
			break;
		case GV_SHOW_HIDDEN:
			choice.showHidden = !choice.showHidden;
			break;
	}
	SetViewChoice(choice);
}

void GvWindow::MarkViewMenu()
{
	for (int32 i = 0; BMenuItem* item = viewMenu->ItemAt(i); i++) {
		const BMessage* message = item->Message();
		if (message == NULL)
			continue;
		switch (message->what) {
			case GV_SORT:
				item->SetMarked(message->GetInt32(GV_ORDER, -1) == viewChoice.order);
				break;
			case GV_SORT_DIRECTION:
				item->SetMarked(message->GetBool(GV_DESCENDING, false) == viewChoice.descending);
				item->SetEnabled(viewChoice.Sorted());
				break;
			case GV_FOLDERS_FIRST:
				item->SetMarked(viewChoice.foldersFirst);
				item->SetEnabled(viewChoice.Sorted());
				break;
			case GV_SHOW_HIDDEN:
				item->SetMarked(viewChoice.showHidden);
				break;
		}
	}
}

GvTargetView* GvWindow::FocusedPane() const
{
	return tree->IsFocus() ? (GvTargetView*)tree
		: fileList->IsFocus() ? (GvTargetView*)fileList : NULL;
}

void GvWindow::RouteEditCommand(BMessage* message)
{
	if (BTextView* editor = dynamic_cast<BTextView*>(CurrentFocus()))
		editor->MessageReceived(message);
	else if (FocusedPane() != NULL)
		RouteToFocusedPane(message);
}

void GvWindow::RouteToFocusedPane(BMessage* message)
{
	GvTargetView* pane = FocusedPane();
	if (pane == NULL) {
		fileList->MessageReceived(message);
		return;
	}
	// The focused pane's keys send these too: they obey the menu as its
	// shortcuts do.
	MenusBeginning();
	BMenuItem* item = menuBar->FindItem(message->what);
	if (item == NULL || item->IsEnabled())
		pane->MessageReceived(message);
}

void GvWindow::EmptyTrash()
{
	// The copy window's width: at 200 pixels a name and the count run together.
	GvOperation::Start(new GvEmptyTrash(fileList->trashRef,
		CopyWindow::FrameIn(this, NULL, 300), BMessenger(this), BMessenger(fileList)));
}

void GvWindow::ShowHelp()
{
	app_info info;
	status_t result = be_app->GetAppInfo(&info);
	entry_ref helpRef;
	if (result == B_OK) {
		BEntry executable(&info.ref, false);
		BEntry folder;
		BPath folderPath;
		result = executable.GetParent(&folder);
		if (result == B_OK)
			result = folder.GetPath(&folderPath);
		if (result == B_OK) {
			BPath helpPath(folderPath.Path(), "help.html", false);
			result = get_ref_for_path(helpPath.Path(), &helpRef);
		}
	}
	if (result == B_OK)
		result = be_roster->Launch(&helpRef);
	if (result == B_OK || result == B_ALREADY_RUNNING)
		return;

	const char* text = result == B_ENTRY_NOT_FOUND
		? "Help is unavailable at this time :\nI couldn't find the proper files in my directory"
		: "Unable to open help files";
	BAlert* alert = new BAlert("", text, "Ok", NULL, NULL, B_WIDTH_AS_USUAL,
		B_INFO_ALERT);
	alert->Go();
}

void GvWindow::ShowFolderInTitle(BMessage* message)
{
	entry_ref folderRef;
	if (message->FindRef(GV_PARENT_REF, &folderRef) != B_OK)
		return;
	BEntry folder(&folderRef);
	BPath path;
	if (folder.GetPath(&path) != B_OK)
		return;
	std::string title = std::string("Varnel  (   ") + path.Path() + "   )";
	SetTitle(title.c_str());
}
