#ifndef _NODE_MONITOR_H
#define _NODE_MONITOR_H

#include <Messenger.h>
#include <Node.h>
#include <SupportDefs.h>

// Watch flags.
enum {
	B_STOP_WATCHING = 0x0000,
	B_WATCH_NAME = 0x0001,
	B_WATCH_STAT = 0x0002,
	B_WATCH_ATTR = 0x0004,
	B_WATCH_DIRECTORY = 0x0008,
	B_WATCH_ALL = 0x000f,
	B_WATCH_MOUNT = 0x0010
};

// The stat fields a change touches.
enum {
	B_STAT_MODE = 0x0001,
	B_STAT_UID = 0x0002,
	B_STAT_GID = 0x0004,
	B_STAT_SIZE = 0x0008,
	B_STAT_ACCESS_TIME = 0x0010,
	B_STAT_MODIFICATION_TIME = 0x0020,
	B_STAT_CREATION_TIME = 0x0040,
	B_STAT_CHANGE_TIME = 0x0080
};

// The "opcode" of B_NODE_MONITOR messages.
enum {
	B_ENTRY_CREATED = 1,
	B_ENTRY_REMOVED = 2,
	B_ENTRY_MOVED = 3,
	B_STAT_CHANGED = 4,
	B_ATTR_CHANGED = 5,
	B_DEVICE_MOUNTED = 6,
	B_DEVICE_UNMOUNTED = 7
};

// Watching folders (B_WATCH_DIRECTORY; B_STOP_WATCHING ends it) through
// inotify. Each change inside a watched folder reaches every target
// watching it as a B_NODE_MONITOR message: "opcode", "device", "directory"
// (the folder's node), "name", and "folder" (true) when the entry is a
// folder:
//   B_ENTRY_CREATED   an entry was made or moved in;
//   B_ENTRY_REMOVED   an entry was removed or moved out; when the watched
//                     folder itself goes (or its volume), "node" is the
//                     folder and there is no "name";
//   B_ENTRY_MOVED     renamed within the folder: "name" is the new name,
//                     "from name" the old one;
//   B_STAT_CHANGED    an entry's mode, owner or times changed, or a file
//                     written to was closed.
// When the kernel drops events, every watched folder gets a B_STAT_CHANGED
// without a "name". watch_node fails with B_NO_MORE_FDS when the system
// allows no more watches (VARNEL_MAX_WATCHES=N, read at each call, makes N
// the limit, for tests), and with B_ENTRY_NOT_FOUND for a folder the kit
// cannot find.
status_t watch_node(const node_ref* node, uint32 flags, BMessenger target);
// Ends every watch target has.
status_t stop_watching(BMessenger target);

#endif
