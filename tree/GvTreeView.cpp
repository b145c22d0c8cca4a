#include "tree/GvTreeView.h"

#include <Bitmap.h>
#include <Message.h>
#include <Messenger.h>
#include <MimeType.h>
#include <ScrollBar.h>
#include <VolumeRoster.h>
#include <Window.h>

#include "panes/Commands.h"
#include "panes/GvRenView.h"
#include "panes/Outcome.h"
#include "panes/UndoRecord.h"
#include "tree/FolderItem.h"

namespace {

std::unique_ptr<BBitmap> MiniIcon(const char* type)
{
	auto icon = std::make_unique<BBitmap>(BRect(0, 0, 15, 15), B_CMAP8);
	BMimeType(type).GetIcon(icon.get(), B_MINI_ICON);
	return icon;
}

}

GvTreeView::GvTreeView(BRect frame, const char* name)
	: GvTargetView(frame, name, B_FOLLOW_ALL_SIDES,
		B_WILL_DRAW | B_FRAME_EVENTS | B_NAVIGABLE),
	  renameView(new GvRenView(plainFont, BRect(0, 0, 70, GV_TREE_V_INT))),
	  volumeRoster(std::make_unique<BVolumeRoster>()),
	  shownIndex(0),
	  folderIcon(MiniIcon("application/x-vnd.be-directory")),
	  volumeIcon(MiniIcon("application/x-vnd.be-volume")),
	  enabled(true),
	  widestRow(0),
	  arrivals(0),
	  lastVisible(-1),
	  first(NULL),
	  selected(NULL),
	  filesMessenger(NULL),
	  follower(this),
	  followed(true)
{
}

GvTreeView::~GvTreeView()
{
	RemoveAll();
	delete renameView;
	delete filesMessenger;
}

void GvTreeView::AttachedToWindow()
{
	TakeScrollBars();
	InitTree();
}

bool GvTreeView::_IsProtected(const FolderItem* item) const
{
	return item->isVolume || item->ref == desktopRef || item->status == GV_FOLDER_TRASH
		|| HoldsDesktopOrTrash(&item->ref);
}

void GvTreeView::MessageReceived(BMessage* message)
{
	if (!ReceiveDrop(message))
		return;
	switch (message->what) {
		case B_NODE_MONITOR:
			Monitor(message);
			break;
		case GV_FOLLOW:
			_FolderChanged(message);
			break;
		case GV_ASK_RENAME:
		{
			int32 index;
			if (message->FindInt32(GV_TREE_INDEX, &index) != B_OK)
				index = IndexOf(selected);
			Rename(index);
			break;
		}
		case GV_FOLDER_OPEN:
		{
			entry_ref ref;
			if (message->FindRef(GV_SOURCE_REF, &ref) == B_OK) {
				status_t shown = FindAndOpen(&ref, message->GetInt32(GV_DEVICE, 0));
				if (!message->GetBool(GV_KEEP_FOCUS, false))
					MakeFocus(true);
				if (shown != B_OK) {
					GvOutcome::TellFailure("opened", ref.name, shown == B_NAME_NOT_FOUND
						? "It is on a volume the folder tree does not show" : ReasonText(shown));
				}
			}
			break;
		}
		case GV_OPEN:
			Open(message);
			break;
		case GV_SHOW_PARENT:
			ShowParent();
			break;
		case GV_GO_BACK:
		case GV_GO_FORWARD:
			GoThroughShown(message->what == GV_GO_BACK ? -1 : 1);
			break;
		case GV_RENAMED:
			_Renamed(message);
			break;
		case GV_COPY:
		case GV_MOVE:
		case GV_LINK:
			Transfer(message);
			break;
		case GV_TRANSFERRED:
			_Transferred(message);
			break;
		case B_CUT:
		case B_COPY:
		case B_PASTE:
			ClipboardCommand(message);
			break;
		case GV_DELETE:
			Delete(message);
			break;
		case GV_NEW_FOLDER:
			NewFolder(message);
			break;
		case GV_REFRESH:
			Refresh(message);
			break;
		default:
			GvTargetView::MessageReceived(message);
	}
}

// The rename editor was confirmed. Volumes, the Desktop, the Trash and the
// folders that hold them keep their names; a name the file system refuses
// (empty, ".", "..", one with "/", one that exists) leaves the old one, the
// notification then carries the same ref twice, and the user is told why.
// Only the folder the editor was opened on is ever renamed, whatever row now
// lies at its place.
void GvTreeView::_Renamed(BMessage* message)
{
	FolderItem* item = ItemAt(TreeGeometry::RowAt(message->GetFloat(GV_POSITION, -1)));
	const char* name = message->GetString(GV_NAME, NULL);
	entry_ref editedRef = renameRef;
	renameRef = entry_ref();
	if (item == NULL || name == NULL || item->ref != editedRef || _IsProtected(item)
		|| TellIfBusy(item->ref, "renamed"))
		return;

	BMessage notification(GV_REFRESH);
	notification.AddInt32(GV_EVENT, GV_RENAMED);
	notification.AddRef(GV_OLD_REF, &item->ref);
	std::string before = GvUndoRecord::PathOf(item->ref);
	BEntry entry(&item->ref);
	status_t result = entry.Rename(name, false);
	entry_ref renamed = item->ref;
	entry.GetRef(&renamed);
	notification.AddRef(GV_RENAMED_REF, &renamed);
	if (result == B_OK && renamed != item->ref)
		GvUndoRecord::Send(BMessenger(Window()), GV_DID_RENAME, before, renamed);
	Window()->PostMessage(&notification, this);
	TellRenamed(item->ref.name, result);
}
