// Moving a folder of the tree to the trash.

#include "tree/GvTreeView.h"

#include <Message.h>
#include <Window.h>

#include "panes/Commands.h"
#include "panes/TrashMove.h"
#include "tree/FolderItem.h"

// The tree hears only of a folder that left.
void GvTreeView::Delete(BMessage* message)
{
	FolderItem* item = _CommandRow(message);
	if (item == NULL || _IsProtected(item) || TellIfBusy(item->ref, "moved to the trash")
		|| !MoveToTrash(item->ref))
		return;

	BMessage notification(GV_REFRESH);
	notification.AddInt32(GV_EVENT, GV_DELETE);
	notification.AddRef(GV_DELETED_REF, &item->ref);
	Window()->PostMessage(&notification, this);
}
