// Creating a folder in a row of the tree.

#include "tree/GvTreeView.h"

#include <Directory.h>
#include <Message.h>
#include <Messenger.h>
#include <Window.h>

#include <cstdio>

#include "panes/Commands.h"
#include "panes/Notices.h"
#include "panes/Outcome.h"
#include "panes/UndoRecord.h"
#include "tree/FolderItem.h"

namespace {
const char* const kNewFolderName = "New Folder";
}

// The folder is "New Folder", else the first free "New Folder N" from 2 on.
// The row comes with the notification, which also opens the rename editor.
// A folder that cannot be opened or written to is told of.
void GvTreeView::NewFolder(BMessage* message)
{
	FolderItem* item = _CommandRow(message);
	if (item == NULL)
		return;
	BDirectory folder(&item->ref);
	char name[B_FILE_NAME_LENGTH];
	std::snprintf(name, sizeof(name), "%s", kNewFolderName);
	status_t result = folder.InitCheck();
	if (result == B_OK)
		result = folder.CreateDirectory(name, NULL);
	for (int number = 2; result == B_FILE_EXISTS; number++) {
		std::snprintf(name, sizeof(name), "%s %d", kNewFolderName, number);
		result = folder.CreateDirectory(name, NULL);
	}
	entry_ref newRef;
	if (result == B_OK)
		result = BEntry(&folder, name).GetRef(&newRef);
	if (result != B_OK) {
		GvOutcome::TellFailure("created", name, result);
		return;
	}
	GvUndoRecord::Send(BMessenger(Window()), GV_DID_NEW_FOLDER, "", newRef);

	BMessage notification(GV_REFRESH);
	AddNewFolderEvent(&notification, item->ref, newRef);
	notification.AddBool(GV_NEW, true);
	Window()->PostMessage(&notification, this);
}
