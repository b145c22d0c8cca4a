// Dropping an item on a folder: copy, move or link it there.

#include "tree/GvTreeView.h"

#include <Alert.h>
#include <Debug.h>
#include <Directory.h>
#include <Message.h>
#include <Messenger.h>
#include <Path.h>
#include <Window.h>

#include "ops/CopyWindow.h"
#include "panes/Commands.h"
#include "panes/GvClipboard.h"
#include "panes/Outcome.h"
#include "tree/FolderItem.h"
#include "tree/RowChain.h"

namespace {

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

// Every drag names its source (GvTargetView::AddDragSource): one that does
// not is a fault of the program's, not something the user did.
bool Named(status_t found)
{
	VARNEL_ASSERT(found == B_OK);
	return found == B_OK;
}

// Tells why the entries of a drop cannot go where it landed, naming each.
void RefuseDrop(const BMessage* message, const char* verb, const char* reason)
{
	GvOutcome refused(verb);
	entry_ref source;
	for (int32 i = 0; message->FindRef(GV_SOURCE_REF, i, &source) == B_OK; i++)
		refused.Failed(source.name, reason);
	refused.Tell();
}

// Tells why an item could not be copied, moved or linked; nothing when it was.
void TellRefusal(const char* verb, const char* name, status_t result)
{
	if (result == B_FILE_EXISTS)
		GvTreeView::NameClash();
	else if (result == B_BAD_VALUE)
		GvOutcome::TellFailure(verb, name, "It cannot go inside itself");
	else if (result != B_OK)
		GvOutcome::TellFailure(verb, name, result);
}

}

void GvTreeView::HandTransfer(BMessage* message)
{
	Transfer(message);
}

void GvTreeView::Transfer(BMessage* message)
{
	_TransferEach(message);
	GvClipboard::Pasted(message);
}

void GvTreeView::_TransferEach(BMessage* message)
{
	void (GvTreeView::*each)(BMessage*) = message->what == GV_COPY ? &GvTreeView::Copy
		: message->what == GV_MOVE ? &GvTreeView::Move : &GvTreeView::LinkTo;
	clashAnswers = ClashAnswers();
	clashAnswers.several = message->HasRef(GV_SOURCE_REF, 1);
	if (!clashAnswers.several) {
		(this->*each)(message);
		return;
	}
	entry_ref target;
	BDirectory folder;
	const char* verb = message->what == GV_COPY ? "copied"
		: message->what == GV_MOVE ? "moved" : "linked";
	if (!_DropTarget(message, verb, message->what == GV_MOVE, &target, &folder))
		return;
	holdingListRefresh = true;
	entry_ref source;
	for (int32 i = 0; !clashAnswers.cancelled
			&& message->FindRef(GV_SOURCE_REF, i, &source) == B_OK; i++) {
		BMessage single(message->what);
		single.AddRef(GV_SOURCE_REF, &source);
		BPath path;
		if (message->FindFlat(GV_SOURCE_PATH, i, &path) == B_OK)
			single.AddFlat(GV_SOURCE_PATH, &path);
		single.AddBool(GV_FOLDER, message->GetBool(GV_FOLDER, i, false));
		if (message->GetBool(GV_IS_LINK, i, false))
			single.AddBool(GV_IS_LINK, true);
		single.AddRef(GV_DESTINATION_REF, &target);
		(this->*each)(&single);
	}
	holdingListRefresh = false;
	_TellFiles(GV_REFRESH);
}

void GvTreeView::Copy(BMessage* message)
{
	entry_ref target;
	entry_ref sourceRef;
	if (!Named(message->FindRef(GV_SOURCE_PATH, &sourceRef)))
		return;
	bool isFolder = message->GetBool(GV_FOLDER, false);
	BDirectory folder;
	if (!_DropTarget(message, "copied", false, &target, &folder))
		return;
	if (isFolder && HoldsDesktopOrTrash(&sourceRef)) {
		GvOutcome::TellFailure("copied", sourceRef.name, WhyKept(&sourceRef));
		return;
	}

	BEntry source(&sourceRef, false);
	BPath sourcePath;
	status_t result = source.InitCheck();
	std::string name;
	entry_ref replaced;
	bool named = false;
	if (result == B_OK && message->FindFlat(GV_SOURCE_PATH, &sourcePath) == B_OK) {
		// A folder copied into itself would meet its own copy forever.
		if (isFolder && IsWithin(&folder, sourceRef))
			result = B_BAD_VALUE;
		else
			named = _NameInFolder(&folder, sourceRef, false, &name, &replaced);
	}
	if (named && isFolder) {
		BDirectory copy;
		if ((result = folder.CreateDirectory(name.c_str(), &copy)) == B_OK) {
			BEntry copyEntry;
			entry_ref copyRef;
			copy.GetEntry(&copyEntry);
			copyEntry.GetRef(&copyRef);
			CopyWindow* progress = new CopyWindow(CopyWindow::FrameIn(Window(), this, 300));
			bool complete = progress->RunTreeCopy(&sourceRef, &copyRef) == GV_DONE
				&& progress->outcome.Complete();
			progress->Close();
			if (complete)
				_Replace(&folder, replaced, &name);
			_TellNewFolder(target, &folder, name);
		}
	} else if (named && message->HasBool(GV_IS_LINK)) {
		result = folder.CreateSymLink(name.c_str(), sourcePath.Path(), NULL);
		if (result == B_OK)
			_Replace(&folder, replaced, &name);
	} else if (named) {
		CopyWindow* progress = new CopyWindow(CopyWindow::FrameIn(Window(), this, 300));
		bool complete = progress->RunSingleCopy(&sourcePath, &folder, name.c_str()) == GV_DONE;
		progress->Close();
		if (complete)
			_Replace(&folder, replaced, &name);
	}
	TellRefusal("copied", sourceRef.name, result);
	_TellFiles(GV_REFRESH);
}

void GvTreeView::Move(BMessage* message)
{
	entry_ref sourceRef;
	if (!Named(message->FindRef(GV_SOURCE_REF, &sourceRef)))
		return;
	entry_ref target;
	BDirectory folder;
	if (!_DropTarget(message, "moved", true, &target, &folder))
		return;
	if (const char* why = WhyKept(&sourceRef)) {
		GvOutcome::TellFailure("moved", sourceRef.name, why);
		return;
	}
	BEntry source(&sourceRef, false);
	// The item went away with its folder: nothing changed, nothing is sent.
	if (source.InitCheck() != B_OK) {
		GvOutcome::TellFailure("moved", sourceRef.name, source.InitCheck());
		return;
	}

	// The Trash names what it takes itself.
	std::string name = sourceRef.name;
	entry_ref replaced;
	if (target != trashRef && !_NameInFolder(&folder, sourceRef, true, &name, &replaced))
		return;
	status_t result = source.MoveTo(&folder, name.c_str(), false);
	entry_ref movedRef;
	source.GetRef(&movedRef);
	bool gone = result == B_OK;
	// To another volume: a copy, and the original goes once all of it was
	// copied; the progress window tells what stayed where. The Trash only
	// takes entries of its own volume, with their records.
	if (result == B_CROSS_DEVICE_LINK && target != trashRef) {
		movedRef = entry_ref();
		CopyWindow* progress = new CopyWindow(CopyWindow::FrameIn(Window(), this, 300));
		gone = progress->RunMoveAcross(&sourceRef, &folder, name.c_str(), &movedRef)
			== GV_DONE;
		progress->Close();
		result = B_OK;
	}
	if (gone && _Replace(&folder, replaced, &name))
		BEntry(&folder, name.c_str()).GetRef(&movedRef);
	if (message->GetBool(GV_FOLDER, false) && movedRef.name != NULL
		&& (gone || movedRef != sourceRef)) {
		BMessage notification(GV_REFRESH);
		if (gone) {
			notification.AddInt32(GV_EVENT, GV_DELETE);
			notification.AddRef(GV_DELETED_REF, &sourceRef);
		}
		notification.AddInt32(GV_EVENT, GV_NEW_FOLDER);
		notification.AddRef(GV_PARENT_REF, &target);
		notification.AddRef(GV_NEW_REF, &movedRef);
		Window()->PostMessage(&notification, this);
	}
	// A folder dropped on one of its own subfolders is a bad value.
	TellRefusal("moved", sourceRef.name, result);
	_TellFiles(GV_REFRESH);
}

void GvTreeView::LinkTo(BMessage* message)
{
	entry_ref target;
	BDirectory folder;
	BPath sourcePath;
	if (!Named(message->FindFlat(GV_SOURCE_PATH, &sourcePath))
		|| !_DropTarget(message, "linked", false, &target, &folder))
		return;
	std::string name;
	entry_ref replaced;
	entry_ref sourceRef;
	status_t result = message->FindRef(GV_SOURCE_REF, &sourceRef);
	if (result == B_OK && _NameInFolder(&folder, sourceRef, false, &name, &replaced)) {
		result = folder.CreateSymLink(name.c_str(), sourcePath.Path(), NULL);
		if (result == B_OK)
			_Replace(&folder, replaced, &name);
	}
	_TellFiles(GV_REFRESH);
	TellRefusal("linked", sourcePath.Leaf(), result);
}

int32 GvTreeView::DropRowAt(BPoint where, const BMessage* drag)
{
	int32 row = TreeGeometry::RowAt(where.y);
	FolderItem* item = ItemAt(row);
	if (item == NULL || item == selected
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
	entry_ref* target, BDirectory* folder)
{
	if (message->WasDropped()) {
		FolderItem* item = ItemAt(TreeGeometry::RowAt(ConvertFromScreen(message->DropPoint()).y));
		// The selected row is where the tree's drags start: a drop back on
		// it ends a click.
		if (item == selected && item != NULL)
			return false;
		if (item == NULL) {
			RefuseDrop(message, verb, "It was not dropped on a folder");
			return false;
		}
		if (!trashAccepted && item->status == GV_FOLDER_TRASH) {
			RefuseDrop(message, verb, "Only moves go into the Trash");
			return false;
		}
		*target = item->ref;
	} else if (message->FindRef(GV_DESTINATION_REF, target) != B_OK) {
		return false;
	}
	if (IsTrashOwnFolder(target)) {
		RefuseDrop(message, verb, "The Trash keeps its own records there");
		return false;
	}
	status_t status = folder->SetTo(target);
	if (status == B_ENTRY_NOT_FOUND) {
		RefuseDrop(message, verb, "The folder it was dropped on is no longer there");
	} else if (status == B_NOT_A_DIRECTORY) {
		RefuseDrop(message, verb, "It was dropped on a file, not on a folder");
	} else if (status != B_OK) {
		RefuseDrop(message, verb, ReasonText(status));
	}
	return status == B_OK;
}
