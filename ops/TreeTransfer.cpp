// Dropping items on a folder: they are copied, moved or linked there by an
// operation of their own.

#include "tree/GvTreeView.h"

#include <Message.h>
#include <Messenger.h>
#include <Window.h>

#include "ops/CopyWindow.h"
#include "ops/Transfer.h"
#include "panes/Commands.h"
#include "panes/GvClipboard.h"
#include "panes/Outcome.h"
#include "tree/FolderItem.h"
#include "tree/RowChain.h"

void GvTreeView::HandTransfer(BMessage* message)
{
	Transfer(message);
}

void GvTreeView::Transfer(BMessage* message)
{
	const char* verb = GvTransfer::Verb(message->what);
	entry_ref target;
	if (!_DropTarget(message, verb, message->what == GV_MOVE, &target))
		return;
	// An entry that another operation works on stays where it is until
	// that one ends.
	BMessage transfer(*message);
	if (message->what == GV_MOVE) {
		transfer.RemoveName(GV_SOURCE_REF);
		transfer.RemoveName(GV_FOLDER);
		transfer.RemoveName(GV_IS_LINK);
		GvOutcome refused(verb);
		entry_ref source;
		for (int32 i = 0; message->FindRef(GV_SOURCE_REF, i, &source) == B_OK; i++) {
			if (const char* why = GvOperation::WhyBusy(source)) {
				refused.Failed(source.name, why);
				continue;
			}
			transfer.AddRef(GV_SOURCE_REF, &source);
			transfer.AddBool(GV_FOLDER, message->GetBool(GV_FOLDER, i, false));
			transfer.AddBool(GV_IS_LINK, message->GetBool(GV_IS_LINK, i, false));
		}
		refused.Tell();
		if (!transfer.HasRef(GV_SOURCE_REF))
			return;
	}
	GvOperation::Start(new GvTransfer(transfer, target, *this,
		CopyWindow::FrameIn(Window(), this, 300), BMessenger(Window()), BMessenger(this),
		filesMessenger != NULL ? *filesMessenger : BMessenger()));
}

void GvTreeView::_Transferred(BMessage* message)
{
	BMessage transfer;
	if (message->FindMessage(GV_TRANSFER, &transfer) == B_OK)
		GvClipboard::Pasted(&transfer);
}

int32 GvTreeView::DropRowAt(BPoint where, const BMessage* drag)
{
	int32 row = TreeGeometry::RowAt(where.y);
	FolderItem* item = ItemAt(row);
	// The tree's own drags start at the selected row; another program's
	// may go there.
	if (item == NULL || (item == selected && !drag->GetBool(GV_FOREIGN, false))
		|| !TakesDrop(drag, item->ref, item->status == GV_FOLDER_READ_ONLY))
		return -1;
	// A folder is copied or moved anywhere but into itself.
	entry_ref source;
	for (int32 i = 0; drag->what != GV_LINK && drag->FindRef(GV_SOURCE_REF, i, &source) == B_OK;
			i++) {
		if (RowChain::Contains(FindItem(&source), item))
			return -1;
	}
	return row;
}

bool GvTreeView::_DropTarget(BMessage* message, const char* verb, bool trashAccepted,
	entry_ref* target)
{
	if (message->WasDropped()) {
		FolderItem* item = ItemAt(TreeGeometry::RowAt(ConvertFromScreen(message->DropPoint()).y));
		// The selected row is where the tree's drags start: a drop back on
		// it ends a click.
		if (item == selected && item != NULL && !message->GetBool(GV_FOREIGN, false))
			return false;
		if (item == NULL) {
			GvTransfer::Refuse(message, verb, "It was not dropped on a folder");
			return false;
		}
		if (!trashAccepted && item->status == GV_FOLDER_TRASH) {
			GvTransfer::Refuse(message, verb, "Only moves go into the Trash");
			return false;
		}
		*target = item->ref;
	} else if (message->FindRef(GV_DESTINATION_REF, target) != B_OK) {
		return false;
	}
	if (IsTrashOwnFolder(target)) {
		GvTransfer::Refuse(message, verb, "The Trash keeps its own records there");
		return false;
	}
	return true;
}
