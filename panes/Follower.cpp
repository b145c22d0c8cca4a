#include "panes/Follower.h"

#include <Handler.h>
#include <Message.h>
#include <MessageRunner.h>
#include <Messenger.h>
#include <NodeMonitor.h>
#include <fs_info.h>

#include <algorithm>
#include <cstring>

#include "panes/Commands.h"

namespace {

// Changes made through the network, or by a FUSE program's other side,
// never reach the kernel's watches here.
bool ChangesGoUnheard(dev_t device)
{
	fs_info info;
	if (fs_stat_dev(device, &info) != B_OK)
		return false;
	return (info.flags & B_FS_IS_SHARED) != 0
		|| (std::strncmp(info.fsh_name, "fuse", 4) == 0
			&& std::strcmp(info.fsh_name, "fuseblk") != 0);
}

BMessage FollowMessage(const node_ref& folder)
{
	BMessage message(GV_FOLLOW);
	message.AddInt32(GV_DEVICE, int32(folder.device));
	message.AddInt64(GV_DIRECTORY, int64(folder.node));
	return message;
}

}

GvFollower::GvFollower(BHandler* pane)
	: fPane(pane)
{
}

GvFollower::~GvFollower()
{
	// By the messenger the watches were made with: the pane may have left
	// its window by now.
	stop_watching(fMessenger);
}

bool GvFollower::Follow(const std::vector<node_ref>& folders)
{
	if (!fMessenger.IsValid())
		fMessenger = BMessenger(fPane);
	const BMessenger& pane = fMessenger;
	std::map<node_ref, Folder> kept;
	bool complete = true;
	for (const node_ref& folder : folders) {
		auto known = fFolders.find(folder);
		if (known != fFolders.end()) {
			kept.insert(fFolders.extract(known));
			continue;
		}
		if (kept.count(folder) > 0)
			continue;
		// Tried again at the next call, when it failed.
		status_t status = watch_node(&folder, B_WATCH_DIRECTORY, pane);
		if (status != B_OK) {
			complete = false;
			continue;
		}
		Folder& followed = kept[folder];
		followed.read = system_time();
		if (ChangesGoUnheard(folder.device)) {
			BMessage poll = FollowMessage(folder);
			followed.poll = std::make_unique<BMessageRunner>(pane, &poll, GV_POLL_INTERVAL);
		}
	}
	for (auto& [folder, left] : fFolders)
		watch_node(&folder, B_STOP_WATCHING, pane);
	fFolders = std::move(kept);
	return complete;
}

void GvFollower::Changed(BMessage* message,
	const std::function<void(const node_ref&)>& readAgain)
{
	int64 node = 0;
	message->FindInt64(GV_DIRECTORY, &node);
	node_ref folder(message->GetInt32(GV_DEVICE, 0), ino_t(node));
	auto followed = fFolders.find(folder);
	if (followed == fFolders.end())
		return;
	Folder& state = followed->second;
	if (message->what == B_NODE_MONITOR) {
		// Later, never at once: the program's own notice of a change it made
		// itself comes first, and a burst is read once.
		if (!state.waiting) {
			state.waiting = true;
			bigtime_t now = system_time();
			BMessage due = FollowMessage(folder);
			BMessageRunner::StartSending(fMessenger, &due,
				std::max(GV_FOLLOW_SETTLE, state.read + GV_FOLLOW_INTERVAL - now), 1);
		}
		return;
	}
	state.waiting = false;
	readAgain(folder);
	// Counted from the end of the reading, so that a large folder changing
	// all the time still leaves the user most of the time.
	auto still = fFolders.find(folder);
	if (still != fFolders.end())
		still->second.read = system_time();
}
