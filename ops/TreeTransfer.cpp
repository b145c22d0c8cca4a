// Dropping an item on a folder: copy, move or link it there.

#include "GvTreeView.h"

#include <Alert.h>
#include <Directory.h>
#include <Message.h>
#include <Messenger.h>
#include <Path.h>
#include <Window.h>

#include "Commands.h"
#include "CopyWindow.h"
#include "FolderItem.h"
#include "Outcome.h"

namespace {

// Names are never replaced, nor made up: the user hears of the clash.
void NameClash()
{
	BAlert* alert = new BAlert("", "Sorry, there's already a file or a folder with the same "
		"name in here.\n\nAnd I can't replace it (yet) !", "Cancel", NULL, NULL,
		B_WIDTH_AS_USUAL, B_WARNING_ALERT);
	alert->Go();
}

// Whether folder is the folder at ref or lies somewhere below it.
bool IsWithin(BDirectory* folder, const entry_ref& ref)
{
	struct stat st;
	if (BEntry(&ref).GetStat(&st) != B_OK)
		return false;
	BEntry entry;
	if (folder->GetEntry(&entry) != B_OK)
		return false;
	struct stat at;
	while (entry.GetStat(&at) == B_OK) {
		if (at.st_dev == st.st_dev && at.st_ino == st.st_ino)
			return true;
		BEntry parent;
		if (entry.GetParent(&parent) != B_OK)
			return false;
		entry = parent;
	}
	return false;
}

}

void GvTreeView::Copy(BMessage* message)
{
	entry_ref target;
	entry_ref sourceRef;
	message->FindRef(GV_SOURCE_PATH, &sourceRef);
	bool isFolder = message->GetBool(GV_FOLDER, false);
	if (!_DropTarget(message, false, &target) || (isFolder && HoldsDesktopOrTrash(&sourceRef)))
		return;

	BMessage notification(GV_REFRESH);
	notification.AddInt32(GV_EVENT, GV_NEW_FOLDER);
	notification.AddRef(GV_PARENT_REF, &target);
	BEntry source(&sourceRef, false);
	BDirectory folder(&target);
	BPath sourcePath;
	status_t result = B_OK;
	if (source.InitCheck() == B_OK && folder.InitCheck() == B_OK
		&& message->FindFlat(GV_SOURCE_PATH, &sourcePath) == B_OK) {
		const char* name = sourcePath.Leaf();
		if (isFolder) {
			// A folder copied into itself would meet its own copy forever.
			BDirectory copy;
			if (!IsWithin(&folder, sourceRef)
				&& (result = folder.CreateDirectory(name, &copy)) == B_OK) {
				BEntry copyEntry;
				entry_ref copyRef;
				copy.GetEntry(&copyEntry);
				copyEntry.GetRef(&copyRef);
				CopyWindow* progress = new CopyWindow(CopyWindow::FrameIn(Window(), this, 300));
				progress->RunTreeCopy(&sourceRef, &copyRef);
				progress->Close();
				notification.AddRef(GV_NEW_REF, &copyRef);
				Window()->PostMessage(&notification, this);
			}
		} else if (message->HasBool(GV_IS_LINK)) {
			result = folder.CreateSymLink(name, sourcePath.Path(), NULL);
		} else if (folder.Contains(name)) {
			result = B_FILE_EXISTS;
		} else {
			CopyWindow* progress = new CopyWindow(CopyWindow::FrameIn(Window(), this, 300));
			progress->RunSingleCopy(&sourcePath, &folder, name);
			progress->Close();
		}
	}
	if (result == B_FILE_EXISTS)
		NameClash();
	filesMessenger->SendMessage(GV_REFRESH);
}

void GvTreeView::Move(BMessage* message)
{
	entry_ref sourceRef;
	if (message->FindRef(GV_SOURCE_REF, &sourceRef) != B_OK || sourceRef == desktopRef
		|| sourceRef == trashRef || HoldsDesktopOrTrash(&sourceRef))
		return;
	entry_ref target;
	if (!_DropTarget(message, true, &target))
		return;
	BDirectory folder(&target);
	if (folder.InitCheck() != B_OK)
		return;
	BEntry source(&sourceRef, false);
	// The item went away with its folder: nothing changed, nothing is sent.
	if (source.InitCheck() != B_OK) {
		GvOutcome::TellFailure("moved", sourceRef.name, source.InitCheck());
		return;
	}

	status_t result = source.MoveTo(&folder, NULL, false);
	if (result == B_OK && message->GetBool(GV_FOLDER, false)) {
		BMessage notification(GV_REFRESH);
		notification.AddInt32(GV_EVENT, GV_DELETE);
		notification.AddInt32(GV_EVENT, GV_NEW_FOLDER);
		notification.AddRef(GV_DELETED_REF, &sourceRef);
		notification.AddRef(GV_PARENT_REF, &target);
		entry_ref movedRef;
		source.GetRef(&movedRef);
		notification.AddRef(GV_NEW_REF, &movedRef);
		Window()->PostMessage(&notification, this);
	} else if (result == B_FILE_EXISTS) {
		NameClash();
	} else if (result != B_OK) {
		// A folder dropped on one of its own subfolders is a bad value.
		GvOutcome::TellFailure("moved", sourceRef.name,
			result == B_BAD_VALUE ? "It cannot go inside itself" : ReasonText(result));
	}
	filesMessenger->SendMessage(GV_REFRESH);
}

void GvTreeView::LinkTo(BMessage* message)
{
	entry_ref target;
	if (!_DropTarget(message, false, &target))
		return;
	BDirectory folder(&target);
	BPath sourcePath;
	if (folder.InitCheck() != B_OK || message->FindFlat(GV_SOURCE_PATH, &sourcePath) != B_OK)
		return;
	status_t result = folder.CreateSymLink(sourcePath.Leaf(), sourcePath.Path(), NULL);
	filesMessenger->SendMessage(GV_REFRESH);
	if (result == B_FILE_EXISTS)
		NameClash();
	else if (result != B_OK)
		GvOutcome::TellFailure("linked", sourcePath.Leaf(), result);
}

bool GvTreeView::_DropTarget(BMessage* message, bool trashAccepted, entry_ref* target)
{
	if (!message->WasDropped()) {
		message->FindRef(GV_DESTINATION_REF, target);
		return true;
	}
	FolderItem* item = ItemAt(_RowAt(ConvertFromScreen(message->DropPoint()).y));
	if (item == NULL || item == selected
		|| (!trashAccepted && item->status == GV_FOLDER_TRASH))
		return false;
	*target = item->ref;
	return true;
}
