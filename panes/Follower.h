#ifndef GV_FOLLOWER_H
#define GV_FOLLOWER_H

#include <Messenger.h>
#include <Node.h>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class BHandler;
class BMessage;
class BMessageRunner;

// The folders a pane shows, followed as other programs change them: each
// is read again soon after a change (GV_FOLLOW_SETTLE), at most once every
// GV_FOLLOW_INTERVAL however many changes come, and every
// GV_POLL_INTERVAL on network and FUSE volumes, whose changes made
// elsewhere are not heard of.
class GvFollower {
public:
	explicit GvFollower(BHandler* pane);
	~GvFollower();

	// Follows these folders from now on, and no others. False when some
	// of them could not be watched (the system allowing no more watches,
	// most often); they are tried again at the next call.
	bool Follow(const std::vector<node_ref>& folders);
	// The pane's B_NODE_MONITOR and GV_FOLLOW messages: readAgain is called
	// for each folder whose turn it is; the others come back later.
	void Changed(BMessage* message, const std::function<void(const node_ref&)>& readAgain);

	GvFollower(const GvFollower&) = delete;
	GvFollower& operator=(const GvFollower&) = delete;

private:
	struct Folder {
		// When it was last read again, or started to be followed.
		bigtime_t read = 0;
		bool waiting = false;
		std::unique_ptr<BMessageRunner> poll;
	};

	BHandler* fPane;
	BMessenger fMessenger;
	std::map<node_ref, Folder> fFolders;
};

// A burst of changes is read at this pace, the first change this long after
// it came (microseconds).
constexpr bigtime_t GV_FOLLOW_INTERVAL = 200000;
constexpr bigtime_t GV_FOLLOW_SETTLE = 50000;
constexpr bigtime_t GV_POLL_INTERVAL = 5000000;

#endif
