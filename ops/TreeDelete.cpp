// Moving a folder of the tree to the trash.

#include "tree/GvTreeView.h"

#include <Message.h>
#include <Messenger.h>
#include <Window.h>

#include "panes/Commands.h"
#include "panes/TrashMove.h"
#include "panes/UndoRecord.h"
#include "tree/FolderItem.h"

// The tree hears only of a folder that left.
void GvTreeView::Delete(BMessage* message)
{
	FolderItem* item = _CommandRow(message);
	if (item == NULL || _IsProtected(item) || TellIfBusy(item->ref, "moved to the trash"))
		return;
	std::string origin = GvUndoRecord::PathOf(item->ref);
	entry_ref trashed;
	if (!MoveToTrash(item->ref, &trashed))
		return;
	GvUndoRecord::Send(BMessenger(Window()), GV_DID_TRASH, origin, trashed);

	BMessage notification(GV_REFRESH);
	notification.AddInt32(GV_EVENT, GV_DELETE);
	notification.AddRef(GV_DELETED_REF, &item->ref);
	Window()->PostMessage(&notification, this);
}
