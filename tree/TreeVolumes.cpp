// Filling the tree from the file system: the volumes, their mounts and
// unmounts, and the lazy, one-time reading of a folder's subfolders.

#include "tree/GvTreeView.h"

#include <Directory.h>
#include <Message.h>
#include <Messenger.h>
#include <NodeMonitor.h>
#include <Subfolders.h>
#include <Volume.h>
#include <VolumeRoster.h>
#include <Window.h>

#include <set>
#include <string>

#include "panes/Commands.h"
#include "tree/FolderItem.h"
#include "tree/RowChain.h"

int32 GvTreeView::InitTree()
{
	RemoveAll();

	BVolume volume;
	dev_t boot = -1;
	if (volumeRoster->GetBootVolume(&volume) == B_OK) {
		boot = volume.Device();
		AddVolume(boot);
	}
	volumeRoster->Rewind();
	while (volumeRoster->GetNextVolume(&volume) == B_OK) {
		if (volume.IsPersistent() && volume.Device() != boot)
			AddVolume(volume.Device());
	}
	volumeRoster->StartWatching(BMessenger(this));

	int32 result = GV_INVALID_ARGUMENT;
	if (first != NULL) {
		result = AddSubdirs(first);
		if (result == GV_DONE)
			_Open(first);
	}
	return result;
}

void GvTreeView::AddVolume(int32 device)
{
	// A mount that is heard of twice still gets one row.
	if (_VolumeRow(device) != NULL)
		return;

	BVolume volume(device);
	BDirectory root;
	BEntry rootEntry;
	entry_ref rootRef;
	if (volume.GetRootDirectory(&root) != B_OK || root.GetEntry(&rootEntry) != B_OK
		|| rootEntry.GetRef(&rootRef) != B_OK)
		return;

	FolderItem* item = new FolderItem(&rootRef, 0,
		volume.IsReadOnly() ? GV_FOLDER_READ_ONLY : GV_FOLDER_ORDINARY, this);
	item->device = device;
	AddItem(FindLast(), item);
}

// A folder that a volume is mounted on carries that volume's device too;
// only the volume's own row goes.
void GvTreeView::RemoveVolume(int32 device)
{
	FolderItem* item = _VolumeRow(device);
	if (item != NULL)
		RemoveItem(item);
}

FolderItem* GvTreeView::_VolumeRow(dev_t device)
{
	for (FolderItem* item = first; item != NULL; item = item->nextVisible) {
		if (item->level == 0 && item->device == device)
			return item;
	}
	return NULL;
}

void GvTreeView::Monitor(BMessage* message)
{
	int32 opcode = message->GetInt32(GV_OPCODE, 0);
	if (opcode != B_DEVICE_MOUNTED && opcode != B_DEVICE_UNMOUNTED) {
		// Only folders make rows, and a folder itself going is heard of from
		// the folder that held it; a change without a name stands for
		// changes the system lost.
		bool named = message->HasString(GV_NAME);
		if (named ? message->GetBool(GV_FOLDER, false) : opcode == B_STAT_CHANGED)
			_FolderChanged(message);
		return;
	}
	switch (opcode) {
		case B_DEVICE_MOUNTED:
		{
			int32 device = message->GetInt32(GV_NEW_DEVICE, -1);
			BVolume volume(device);
			if (volume.InitCheck() == B_OK && volume.IsPersistent())
				AddVolume(device);
			break;
		}
		case B_DEVICE_UNMOUNTED:
			RemoveVolume(message->GetInt32(GV_DEVICE, -1));
			break;
	}
	if (Window() != NULL)
		Window()->PostMessage(GV_REFRESH, this);
	BMessage refresh(GV_REFRESH);
	_TellFiles(&refresh);
}

int GvTreeView::_StatusFor(const entry_ref* ref, const FolderItem* parent) const
{
	if (*ref == desktopRef)
		return GV_FOLDER_DESKTOP;
	if (*ref == trashRef)
		return GV_FOLDER_TRASH;
	return parent->status;
}

bool GvTreeView::ShowsFolder(const entry_ref& ref) const
{
	return viewChoice.Shows(ref.name) || ref == desktopRef || ref == trashRef
		|| HoldsDesktopOrTrash(&ref);
}

bool GvTreeView::_Subfolders(BDirectory& folder, std::vector<entry_ref>* folders) const
{
	if (folder.InitCheck() != B_OK)
		return false;
	entry_ref child;
	while (BPrivate::get_next_subfolder(folder, &child) == B_OK) {
		if (ShowsFolder(child))
			folders->push_back(child);
	}
	return true;
}

int32 GvTreeView::AddSubdirs(FolderItem* item)
{
	if (item == NULL)
		return GV_INVALID_ARGUMENT;
	if (item->subdirsRead)
		return GV_DONE;
	// Open while the rows are made, which open their folders from it.
	BDirectory folder(&item->ref);
	std::vector<entry_ref> folders;
	if (!_Subfolders(folder, &folders))
		return GV_NOTHING_DONE;

	_AddChildren(item, folders);
	item->subdirsRead = true;
	return folders.empty() ? 0 : 1;
}

// Children that have rows already (made before a read that failed, or read
// before) are not made twice.
void GvTreeView::_AddChildren(FolderItem* parent, const std::vector<entry_ref>& folders)
{
	std::set<std::string> shown;
	for (FolderItem* child = parent->next; child != NULL && child->level > parent->level;
			child = RowChain::After(child))
		shown.insert(child->ref.name);
	FolderItem* last = RowChain::LastOf(parent);
	bool added = false;
	for (const entry_ref& ref : folders) {
		if (shown.count(ref.name) != 0)
			continue;
		FolderItem* child = new FolderItem(&ref, parent->level + 1, _StatusFor(&ref, parent),
			this);
		child->arrival = arrivals++;
		RowChain::Link(last, child);
		last = child;
		added = true;
	}
	if (added && _SiblingOrder(viewChoice) != 0)
		_SortChildren(parent);
	RowChain::CountChildren(parent);
	_CountRows();
}

// The folders read so far are compared with the disk: rows of folders that
// went go, folders that came get rows at their place among their siblings;
// expansion and the other rows stay as they were. Folders never read are
// counted again, so that one that gained subfolders can be opened.
void GvTreeView::_ReadAgain()
{
	FolderItem* selectionHolder = NULL;
	// Only rows after item change while it is compared, so its next is
	// still in the list afterwards.
	for (FolderItem* item = first; item != NULL; item = item->next)
		_CompareWithDisk(item, &selectionHolder);
	if (selectionHolder != NULL)
		Select(IndexOf(selectionHolder));
}

void GvTreeView::_CompareWithDisk(FolderItem* item, FolderItem** holder)
{
	if (item->status == GV_FOLDER_TRASH)
		return;
	BDirectory folder(&item->ref);
	std::vector<entry_ref> folders;
	if (!_Subfolders(folder, &folders))
		return;
	if (!item->subdirsRead) {
		item->subdirCount = int32(folders.size());
		return;
	}

	std::set<std::string> onDisk;
	for (const entry_ref& subfolder : folders)
		onDisk.insert(subfolder.name);
	FolderItem* child = item->next;
	while (child != NULL && child->level > item->level) {
		FolderItem* sibling = RowChain::After(child);
		if (onDisk.count(child->ref.name) == 0) {
			if (RowChain::Contains(child, selected)) {
				selected = NULL;
				*holder = item;
			}
			RemoveItem(child);
		}
		child = sibling;
	}
	_AddChildren(item, folders);
}

void GvTreeView::_FollowShown()
{
	std::vector<node_ref> open;
	for (FolderItem* item = first; item != NULL; item = item->nextVisible) {
		if (item->expanded && item->subdirsRead && item->status != GV_FOLDER_TRASH)
			open.push_back(item->node);
	}
	bool all = follower.Follow(open);
	if (all != followed && filesMessenger != NULL) {
		BMessage told(GV_TREE_FOLLOWED);
		told.AddBool(GV_FOLLOWED, all);
		filesMessenger->SendMessage(&told);
	}
	followed = all;
}

void GvTreeView::_FolderChanged(BMessage* message)
{
	follower.Changed(message, [this](const node_ref& node) {
		FolderItem* item = first;
		while (item != NULL && !(item->expanded && item->node == node))
			item = item->nextVisible;
		if (item == NULL)
			return;
		FolderItem* holder = NULL;
		_CompareWithDisk(item, &holder);
		if (holder != NULL)
			Select(IndexOf(holder));
		Invalidate();
	});
}

int32 GvTreeView::Expand_Collapse(FolderItem* item)
{
	BRect area = Bounds();
	if (item == NULL)
		return GV_INVALID_ARGUMENT;
	area.top = TreeGeometry::RowTop(IndexOf(item));
	if (item->subdirCount <= 0)
		return GV_DONE;

	int32 result = GV_DONE;
	if (item->expanded)
		Collapse(item);
	else {
		if (!item->subdirsRead)
			Disable(area);
		result = Expand(item);
	}
	Enable(area);
	AdjustScrollBars(Bounds().Width(), Bounds().Height());
	return result;
}
