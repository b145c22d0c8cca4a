/*
 * Builds the refresh notifications the tree reads. AddNewFolderEvent adds a new-folder event.
 * TellTreeOfFolder turns a folder's old place and new path into either a rename, or a removal and
 * an arrival, and sends the result.
 */
#include "panes/Notices.h"

#include <Entry.h>
#include <Message.h>
#include <Messenger.h>

#include "panes/Commands.h"

void AddNewFolderEvent(BMessage* notification, const entry_ref& parent,
	const entry_ref& folder)
{
	notification->AddInt32(GV_EVENT, GV_NEW_FOLDER);
	notification->AddRef(GV_PARENT_REF, &parent);
	notification->AddRef(GV_NEW_REF, &folder);
}

void TellTreeOfFolder(const BMessenger& tree, const entry_ref& left, const std::string& cameTo)
{
	BMessage notification(GV_REFRESH);
	entry_ref cameRef;
	entry_ref parentRef;
	BEntry came(cameTo.c_str(), false);
	BEntry parent;
	// The arrival counts only when cameTo resolves to an entry with a parent; an empty path never
	// does.
	bool arrived = !cameTo.empty() && came.GetRef(&cameRef) == B_OK
		&& came.GetParent(&parent) == B_OK && parent.GetRef(&parentRef) == B_OK;
	// The same directory and device as the arrival means the folder stayed in its parent, so one
	// rename event replaces a removal and an addition.
	if (left.name != NULL && arrived && left.directory == cameRef.directory
		&& left.device == cameRef.device) {
		notification.AddInt32(GV_EVENT, GV_RENAMED);
		notification.AddRef(GV_OLD_REF, &left);
		notification.AddRef(GV_RENAMED_REF, &cameRef);
	} else {
		if (left.name != NULL) {
			notification.AddInt32(GV_EVENT, GV_DELETE);
			notification.AddRef(GV_DELETED_REF, &left);
		}
		if (arrived)
			AddNewFolderEvent(&notification, parentRef, cameRef);
	}
	tree.SendMessage(&notification);
}
