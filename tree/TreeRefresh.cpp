// The refresh hub: every change the program makes to the file system comes
// back to the tree as an 'rfsh' notification, applied here to the rows
// before the file list is told to re-read or to switch folders.

#include "tree/GvTreeView.h"

#include <Message.h>
#include <Window.h>

#include "panes/Commands.h"
#include "tree/FolderItem.h"
#include "tree/RowChain.h"

namespace {

// Adds area to what is redrawn; nothing is redrawn yet while region is
// not valid.
void Touch(BRect* region, BRect area)
{
	*region = region->IsValid() ? *region | area : area;
}

}

void GvTreeView::Refresh(BMessage* message)
{
	BRect region(0, 0, -1, -1);
	// One message to the file list, whose fields carry from event to event.
	BMessage outgoing(GV_REFRESH);
	int32 event;
	for (int32 i = 0; message->FindInt32(GV_EVENT, i, &event) == B_OK; i++) {
		switch (event) {
			case GV_REFRESH:
				_ReadAgain();
				Touch(&region, Bounds());
				break;
			case GV_DELETE:
				_FolderLeft(message, &outgoing);
				Touch(&region, Bounds());
				break;
			case GV_NEW_FOLDER:
				_FolderCreated(message, &region);
				break;
			case GV_RENAMED:
				_FolderRenamed(message, &outgoing, &region);
				break;
		}
	}
	// A bare refresh, or events that changed no row: the whole tree.
	Invalidate(region.IsValid() ? region : Bounds());
	if (Window() != NULL)
		Window()->UpdateIfNeeded();
}

// The row is looked up under the folder the file list names, which reads
// that folder if need be; nothing inside the trash has a row to remove.
// When the folder shown goes, the user stays near it: at its new place
// after a move, else in the folder that held it.
void GvTreeView::_FolderLeft(BMessage* message, BMessage* outgoing)
{
	FolderItem* row = NULL;
	entry_ref deletedRef;
	entry_ref parentRef;
	if (message->FindRef(GV_DELETED_REF, &deletedRef) == B_OK) {
		if (message->FindRef(GV_DELETED_PARENT_REF, &parentRef) == B_OK) {
			FolderItem* parent = FindItem(&parentRef);
			row = FindItemUnder(parent, &deletedRef);
			if (row == parent)
				row = NULL;
		} else
			row = FindItem(&deletedRef);
	}

	if (row == NULL || !RowChain::Contains(row, selected)) {
		if (row == NULL && selected == NULL && first != NULL) {
			selected = first;
			_DescribeFolder(outgoing, first);
		}
		_TellFiles(outgoing);
		RemoveItem(row);
		return;
	}

	std::vector<entry_ref> places;
	entry_ref newRef;
	if (message->FindRef(GV_NEW_REF, &newRef) == B_OK) {
		// Below the folder moved, the folder shown keeps its ref.
		if (selected != row)
			places.push_back(selected->ref);
		places.push_back(newRef);
	}
	FolderItem* parent = RowChain::ParentOf(row);
	dev_t device = row->device;
	selected = NULL;
	RemoveItem(row);
	for (const entry_ref& place : places) {
		FindAndOpen(&place, device);
		if (selected != NULL)
			return;
	}
	// The folder that held it has its row already: selected where it is,
	// the tree not scrolled away.
	Select(parent != NULL ? IndexOf(parent) : 0);
}

// A parent whose subfolders were read is opened before the row goes under
// it, so the new row is one of the shown rows; one whose subfolders were
// never read gets it with the others when it is first opened. A hidden
// folder gets none while hidden entries are not shown.
void GvTreeView::_FolderCreated(BMessage* message, BRect* region)
{
	entry_ref parentRef;
	FolderItem* parent = message->FindRef(GV_PARENT_REF, &parentRef) == B_OK
		? FindItem(&parentRef) : NULL;
	if (parent == NULL)
		return;

	entry_ref newRef;
	if (parent->status != GV_FOLDER_TRASH
		&& message->FindRef(GV_NEW_REF, &newRef) == B_OK && ShowsFolder(newRef)) {
		if (parent->subdirsRead || parent->subdirCount <= 0) {
			_Open(parent);
			parent->subdirsRead = true;
			_AddChildren(parent, { newRef });
		}
		BRect bounds = Bounds();
		Touch(region, BRect(bounds.left, TreeGeometry::RowTop(IndexOf(parent)), bounds.right, bounds.bottom));

		if (message->HasBool(GV_NEW)) {
			BMessage rename(GV_ASK_RENAME);
			rename.AddInt32(GV_TREE_INDEX, IndexOf(FindItemUnder(parent, &newRef)));
			Window()->PostMessage(&rename, this);
		}
	}

	if (parent == selected) {
		BMessage refresh(GV_REFRESH);
		_TellFiles(&refresh);
	}
}

void GvTreeView::_FolderRenamed(BMessage* message, BMessage* outgoing, BRect* region)
{
	entry_ref oldRef;
	entry_ref renamedRef;
	if (message->FindRef(GV_OLD_REF, &oldRef) != B_OK
		|| message->FindRef(GV_RENAMED_REF, &renamedRef) != B_OK)
		return;
	FolderItem* row = FindItem(&oldRef);
	if (row == NULL)
		return;

	if (row->ref == renameRef)
		renameRef = renamedRef;
	row->ref = renamedRef;
	row->textWidth = 0;
	// In an order by name the row moves among its siblings; the folder
	// shown stays in sight.
	FolderItem* parent = RowChain::ParentOf(row);
	bool moves = parent != NULL && _SiblingOrder(viewChoice) != 0;
	if (moves)
		_SortChildren(parent);
	_CountRows();
	if (moves) {
		if (RowChain::Contains(row, selected))
			_ShowSelected();
		Touch(region, Bounds());
	} else {
		float top = TreeGeometry::RowTop(IndexOf(row));
		Touch(region, BRect(Bounds().left, top, Bounds().right, top + 20));
	}
	// The path of the folder shown changed with it, and the title with it.
	if (RowChain::Contains(row, selected)) {
		_DescribeFolder(outgoing, selected);
		if (Window() != NULL)
			Window()->PostMessage(outgoing, Window());
	}
	_TellFiles(outgoing);
}
