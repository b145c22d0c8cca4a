// The file list's commands: its popup menus, dragging a row out, drops
// handed to the tree, moving a row to the trash and the end of a rename.

#include "files/GvFilesView.h"

#include <Bitmap.h>
#include <Message.h>
#include <Messenger.h>
#include <Path.h>
#include <PopUpMenu.h>
#include <Window.h>

#include <cstring>

#include "files/FileItem.h"
#include "ops/Operation.h"
#include "panes/Commands.h"
#include "panes/Follower.h"
#include "panes/GvRenView.h"
#include "panes/Outcome.h"
#include "panes/PopUp.h"
#include "panes/TrashMove.h"
#include "panes/UndoRecord.h"

void GvFilesView::MessageReceived(BMessage* message)
{
	if (!ReceiveDrop(message))
		return;
	switch (message->what) {
		case GV_OPEN:
		{
			// Of several rows, every file opens and the first folder.
			bool folderOpened = false;
			for (FileItem* item : _CommandRows(message)) {
				if (item->kind == GV_FILE_FOLDER && folderOpened)
					continue;
				folderOpened |= item->kind == GV_FILE_FOLDER;
				Open(item);
			}
			break;
		}
		case GV_ASK_RENAME:
		{
			FileItem* item = _CommandRow(message);
			if (item != NULL)
				Rename(IndexOf(item));
			break;
		}
		case GV_DELETE:
			Delete(message);
			break;
		case GV_NEW_FOLDER:
			_TellTree(message);
			break;
		case GV_COPY:
		case GV_MOVE:
		case GV_LINK:
			SendToTree(message);
			break;
		case B_CUT:
		case B_COPY:
		case B_PASTE:
			ClipboardCommand(message);
			break;
		case B_SELECT_ALL:
			SelectAll();
			break;
		case GV_REFRESH:
			_ShowFolder(message);
			break;
		case GV_RESTORE:
			Restore(message);
			break;
		case B_NODE_MONITOR:
		case GV_FOLLOW:
			follower->Changed(message, [this](const node_ref&) { CreateList(true, true); });
			break;
		case GV_TREE_FOLLOWED:
			treeFollowed = message->GetBool(GV_FOLLOWED, true);
			Invalidate();
			break;
		case GV_RENAMED:
			_Renamed(message);
			break;
		default:
			GvTargetView::MessageReceived(message);
	}
}

FileItem* GvFilesView::_CommandRow(BMessage* message)
{
	int32 index;
	if (message->FindInt32(GV_FILES_INDEX, &index) == B_OK)
		return ItemAt(index);
	return selected;
}

std::vector<FileItem*> GvFilesView::_CommandRows(BMessage* message)
{
	FileItem* item = _CommandRow(message);
	if (message->HasInt32(GV_FILES_INDEX) && (item == NULL || !item->inSelection))
		return item != NULL ? std::vector<FileItem*>{item} : std::vector<FileItem*>{};
	if (selectionCount == 1 && item != NULL && item->inSelection)
		return {item};
	return SelectedItems();
}

std::vector<entry_ref> GvFilesView::ClipboardSources()
{
	BMessage selection;
	std::vector<entry_ref> refs;
	for (const FileItem* item : _CommandRows(&selection))
		refs.push_back(item->ref);
	return refs;
}

bool GvFilesView::PasteFolder(entry_ref* folder)
{
	if (readOnly || folderRef.name == NULL)
		return false;
	*folder = folderRef;
	return true;
}

void GvFilesView::HandTransfer(BMessage* message)
{
	_TellTree(message);
}

void GvFilesView::_TellTree(BMessage* message)
{
	if (treeMessenger != NULL)
		treeMessenger->SendMessage(message, (BHandler*)NULL, B_INFINITE_TIMEOUT);
}

// A folder shown by the tree carries its description; a bare refresh reads
// the same folder again. Either way a rename under way is abandoned, unless
// the same folder is read again keeping the list as the user left it.
void GvFilesView::_ShowFolder(BMessage* message)
{
	entry_ref ref;
	bool newFolder = message->FindRef(GV_PARENT_REF, &ref) == B_OK;
	bool keepView = !newFolder && message->GetBool(GV_KEEP_SELECTION, false);
	if (!keepView)
		renameView->Close();
	if (newFolder) {
		folderRef = ref;
		readOnly = message->GetBool(GV_READ_ONLY, false);
		isVolume = message->GetBool(GV_VOLUME, false);
		device = message->GetInt32(GV_DEVICE, 0);
	}
	CreateList(keepView);
}

void GvFilesView::PopMenu(FileItem* item, BPoint where)
{
	if (item == NULL)
		return;
	int32 index = IndexOf(item);
	// The trash's rows only go back where they came from.
	if (folderRef == trashRef) {
		BPopUpMenu* menu = new BPopUpMenu("popup", false, false);
		menu->AddItem(CommandItem("Restore", GV_RESTORE, GV_FILES_INDEX, index,
			item->trashed != NULL));
		RunPopUp(menu, this, where);
		return;
	}
	if (item->status == GV_FILE_PROTECTED)
		return;
	BPopUpMenu* menu = new BPopUpMenu("popup", false, false);
	menu->AddItem(CommandItem(item->ref.name, GV_OPEN, GV_FILES_INDEX, index, true));
	menu->AddSeparatorItem();
	menu->AddItem(CommandItem("Rename", GV_ASK_RENAME, GV_FILES_INDEX, index, !readOnly));
	menu->AddItem(CommandItem("Move to trash", GV_DELETE, GV_FILES_INDEX, index, !readOnly));
	RunPopUp(menu, this, where);
}

void GvFilesView::PopRowMenu(int32 index)
{
	FileItem* item = ItemAt(index);
	if (item != NULL)
		PopMenu(item, ConvertToScreen(BPoint(GV_FILES_LEFT + GV_FILES_ICON,
			FilesGeometry::RowTop(index) + GV_FILES_V_INT)));
}

void GvFilesView::_EmptySpaceMenu(BPoint where)
{
	BPopUpMenu* menu = new BPopUpMenu("popup", false, false);
	menu->AddItem(CommandItem("Create a new folder", GV_NEW_FOLDER, NULL, 0,
		!readOnly && folderRef != trashRef));
	RunPopUp(menu, this, where);
}

void GvFilesView::InitiateDrag(FileItem* item, uint32 code)
{
	if (item == NULL)
		return;
	// Nothing is moved out of a read-only folder, but the trash's rows
	// leave the trash.
	if (code == GV_MOVE && readOnly && folderRef != trashRef)
		code = GV_COPY;

	BMessage message(code);
	std::vector<FileItem*> dragged = item->inSelection && selectionCount > 1
		? SelectedItems() : std::vector<FileItem*>{item};
	for (FileItem* row : dragged) {
		AddSource(&message, row->ref, row->kind == GV_FILE_FOLDER, row->kind == GV_FILE_LINK,
			dragged.size());
	}

	BBitmap* icon = new BBitmap(BRect(0, 0, 15, 15), B_CMAP8);
	item->CopyIcon(icon);
	std::string name = dragged.size() > 1 ? std::to_string(dragged.size()) + " items"
		: std::string(item->ref.name);
	DragWithImage(&message, icon, name.c_str(), 5 * name.size() + GV_FILES_ICON);
}

// A drop goes into the folder row under it, or into the folder shown when
// it lands below the rows, whether a row is selected or not. A drop back on
// the dragged entry itself is the release of a click and does nothing; the
// tree tells why any other drop cannot go where it landed.
void GvFilesView::SendToTree(BMessage* message)
{
	FileItem* item = selected;
	if (message->WasDropped())
		item = ItemAt(FilesGeometry::RowAt(ConvertFromScreen(message->DropPoint()).y));
	const entry_ref* destination = item != NULL ? &item->ref : &folderRef;
	if (message->WasDropped() && DragHolds(message, *destination))
		return;
	BMessage forwarded(message->what);
	CopyMessage(message, &forwarded);
	forwarded.AddRef(GV_DESTINATION_REF, destination);
	_TellTree(&forwarded);
}

int32 GvFilesView::DropRowAt(BPoint where, const BMessage* drag)
{
	int32 index = FilesGeometry::RowAt(where.y);
	FileItem* item = ItemAt(index);
	// Nothing goes into the folders inside the one dragged.
	if (item == NULL || !drag->HasRef(GV_SOURCE_REF)
		|| (DragHolds(drag, folderRef) && drag->what != GV_LINK))
		return -1;
	bool folder = item->kind == GV_FILE_FOLDER
		|| (item->kind == GV_FILE_LINK && BEntry(&item->ref, true).IsDirectory());
	return folder && TakesDrop(drag, item->ref, readOnly) ? index : -1;
}

void GvFilesView::CopyMessage(const BMessage* source, BMessage* destination)
{
	destination->what = source->what;
	entry_ref ref;
	for (int32 i = 0; source->FindRef(GV_SOURCE_REF, i, &ref) == B_OK; i++)
		destination->AddRef(GV_SOURCE_REF, &ref);
	BPath path;
	for (int32 i = 0; source->FindFlat(GV_SOURCE_PATH, i, &path) == B_OK; i++)
		destination->AddFlat(GV_SOURCE_PATH, &path);
	bool folder;
	for (int32 i = 0; source->FindBool(GV_FOLDER, i, &folder) == B_OK; i++)
		destination->AddBool(GV_FOLDER, folder);
}

// Only a row whose entry really left its folder leaves the list; the tree
// hears of a folder that left. Of several rows, those that must stay are
// named in one alert once the others are gone.
void GvFilesView::Delete(BMessage* message)
{
	std::vector<FileItem*> items = _CommandRows(message);
	GvOutcome kept("moved to the trash");
	GvUndoRecord trashed(GV_DID_TRASH);
	for (FileItem* item : items) {
		if (item->status == GV_FILE_PROTECTED) {
			if (items.size() > 1) {
				const char* why = WhyKept(&item->ref);
				kept.Failed(item->ref.name, why != NULL ? why : "It is already in the Trash");
			}
		} else if (const char* why = GvOperation::WhyBusy(item->ref)) {
			kept.Failed(item->ref.name, why);
		} else {
			std::string origin = GvUndoRecord::PathOf(item->ref);
			entry_ref trashedRef;
			if (MoveToTrash(item->ref, &trashedRef)) {
				trashed.Add(origin, trashedRef);
				_Trashed(item);
			}
		}
	}
	trashed.Send(BMessenger(Window()));
	kept.Tell();
}

void GvFilesView::_Trashed(FileItem* item)
{
	if (item->kind == GV_FILE_FOLDER) {
		BMessage notification(GV_REFRESH);
		notification.AddInt32(GV_EVENT, GV_DELETE);
		notification.AddRef(GV_DELETED_PARENT_REF, &folderRef);
		notification.AddRef(GV_DELETED_REF, &item->ref);
		_TellTree(&notification);
	}
	float top = FilesGeometry::RowTop(IndexOf(item));
	RemoveItem(item);
	BRect bounds = Bounds();
	Invalidate(BRect(bounds.left, top, bounds.right, bounds.bottom));
	// The rows below moved up under the editor.
	FileItem* edited = ItemAt(FilesGeometry::RowAt(renameView->Frame().top));
	if (renameView->Parent() == this && (edited == NULL || edited->ref != renameRef))
		renameView->Close();
}

// The editor was confirmed. Only the entry it was opened on is renamed,
// whatever row now lies at its place, and its row moves to where the order
// puts the new name; a name the file system refuses
// (taken, empty, ".", "..", with "/") leaves the old one, and the user is
// told why.
void GvFilesView::_Renamed(BMessage* message)
{
	float position = message->GetFloat(GV_POSITION, -1);
	FileItem* item = ItemAt(FilesGeometry::RowAt(position));
	const char* name = message->GetString(GV_NAME, NULL);
	entry_ref editedRef = renameRef;
	renameRef = entry_ref();
	if (item == NULL || name == NULL || item->ref != editedRef
		|| item->status == GV_FILE_PROTECTED || TellIfBusy(item->ref, "renamed"))
		return;

	BMessage notification(GV_REFRESH);
	notification.AddInt32(GV_EVENT, GV_RENAMED);
	notification.AddRef(GV_OLD_REF, &item->ref);
	std::string before = GvUndoRecord::PathOf(item->ref);
	BEntry entry(&item->ref, false);
	status_t result = entry.Rename(name, false);
	entry.GetRef(&item->ref);
	notification.AddRef(GV_RENAMED_REF, &item->ref);
	// A file's type comes from its name.
	if (result == B_OK) {
		item->ReadType();
		_Measure(item);
		if (item->ref != editedRef)
			GvUndoRecord::Send(BMessenger(Window()), GV_DID_RENAME, before, item->ref);
	}

	// A sorted list shows the row at its new place, in sight.
	int32 from = item->index;
	_Replace(item);
	BRect bounds = Bounds();
	if (item->index == from)
		Invalidate(BRect(bounds.left, position, bounds.right, position + 20));
	else {
		Invalidate();
		ScrollRowIntoView(FilesGeometry::RowTop(item->index), item->index == 0);
	}
	if (item->kind == GV_FILE_FOLDER)
		_TellTree(&notification);
	TellRenamed(item->ref.name, result);
}
