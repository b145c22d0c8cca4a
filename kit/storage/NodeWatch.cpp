// Folders watched for changes made by any program, through one inotify
// descriptor and a thread that turns its events into messages.

#include <NodeMonitor.h>

#include <Directory.h>
#include <Message.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <poll.h>
#include <string>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "ErrnoStatus.h"

namespace BPrivate {

namespace {

// Written files are heard of when closed, not at every write, so that a
// long copy by another program does not flood the targets.
constexpr uint32 kEvents = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_ATTRIB
	| IN_CLOSE_WRITE | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR | IN_EXCL_UNLINK;

// Parses the variable as a base-10 count. When it is unset, empty or has anything after the
// digits, `end` stays null, equals `given` or points at a non-NUL byte, and there is no limit
// (SIZE_MAX). So "12" gives 12, while "" and "12x" give SIZE_MAX. It is read again each time a new
// folder is watched.
size_t LimitFromEnvironment()
{
	const char* given = std::getenv("VARNEL_MAX_WATCHES");
	char* end = nullptr;
	unsigned long limit = given != nullptr ? std::strtoul(given, &end, 10) : 0;
	return end != nullptr && end != given && *end == '\0' ? size_t(limit) : SIZE_MAX;
}

// Holds one inotify watch per folder. Watch adds watches under fLock and starts the reader thread
// after the first one. _Run waits on inotify and the wake descriptor, turns each read's events
// into Outgoing messages under the lock, and sends them after releasing it. fWatches and
// fDescriptors are inverse maps and are always changed together.
class FolderWatcher {
public:
	static FolderWatcher& Default();
	~FolderWatcher();

	status_t Watch(const node_ref& folder, const BMessenger& target);
	void Unwatch(const node_ref& folder, const BMessenger& target);
	void UnwatchAll(const BMessenger& target);

private:
	// One kernel watch. Its targets hold no duplicates, and the entry is dropped as soon as they
	// become empty.
	struct Watched {
		node_ref folder;
		std::vector<BMessenger> targets;
	};
	// A message with a copy of the targets taken under fLock, so sending needs no lock.
	struct Outgoing {
		BMessage message;
		std::vector<BMessenger> targets;
	};

	FolderWatcher();
	void _Run();
	// Turns the events read into messages; a rename is the pair of a
	// "moved from" and the "moved to" right after it with its cookie.
	void _Read(const char* buffer, ssize_t length, std::vector<Outgoing>* outgoing);
	void _Tell(int descriptor, int32 opcode, const char* name, const char* fromName,
		bool isFolder, std::vector<Outgoing>* outgoing);
	void _Forget(std::map<int, Watched>::iterator watch);

	std::mutex fLock;
	// Either descriptor is -1 when its creation failed, and Watch then refuses every folder.
	int fInotify;
	// Written only by the destructor, to wake a thread blocked in poll; it is never read.
	int fWake;
	std::thread fThread;
	std::atomic<bool> fQuitting = false;
	// Guarded by fLock.
	std::map<int, Watched> fWatches;
	// From folder to its watch descriptor, so a second Watch of the same folder reuses the kernel
	// watch.
	std::map<node_ref, int> fDescriptors;
};

FolderWatcher& FolderWatcher::Default()
{
	// Created on first use; destroyed at program exit, which stops and joins the reader thread.
	static FolderWatcher watcher;
	return watcher;
}

FolderWatcher::FolderWatcher()
	: fInotify(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)),
	  fWake(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC))
{
}

FolderWatcher::~FolderWatcher()
{
	if (fThread.joinable()) {
		// Set before the wake-up, so the thread sees it as soon as poll returns; the write is
		// retried when interrupted.
		fQuitting = true;
		uint64 one = 1;
		while (write(fWake, &one, sizeof(one)) < 0 && errno == EINTR) {
		}
		fThread.join();
	}
	for (int fd : { fInotify, fWake }) {
		if (fd >= 0)
			close(fd);
	}
}

// A folder already watched only gains the target; a target already there is ignored. B_NO_MORE_FDS
// covers failed descriptors, the limit from the environment and the kernel running out of watches
// (ENOSPC).
status_t FolderWatcher::Watch(const node_ref& folder, const BMessenger& target)
{
	if (fInotify < 0 || fWake < 0)
		return B_NO_MORE_FDS;
	std::lock_guard<std::mutex> locker(fLock);
	auto known = fDescriptors.find(folder);
	if (known != fDescriptors.end()) {
		std::vector<BMessenger>& targets = fWatches[known->second].targets;
		if (std::find(targets.begin(), targets.end(), target) == targets.end())
			targets.push_back(target);
		return B_OK;
	}
	if (fWatches.size() >= LimitFromEnvironment())
		return B_NO_MORE_FDS;

	// Through the folder's own descriptor: the watch is on the node found,
	// wherever its path leads by now.
	BDirectory directory(&folder);
	int fd = directory.InitCheck() == B_OK ? directory.Dup() : -1;
	if (fd < 0)
		return directory.InitCheck() != B_OK ? directory.InitCheck() : B_NO_MORE_FDS;
	// The /proc/self/fd name makes inotify resolve the open descriptor itself; 64 bytes hold the
	// prefix and any int.
	char path[64];
	std::snprintf(path, sizeof(path), "/proc/self/fd/%d", fd);
	int descriptor = inotify_add_watch(fInotify, path, kEvents);
	// Saved before close, which may change errno.
	int error = errno;
	close(fd);
	if (descriptor < 0)
		return error == ENOSPC ? B_NO_MORE_FDS : StatusFromErrno(error);
	fWatches[descriptor] = Watched{ folder, { target } };
	fDescriptors[folder] = descriptor;
	// The thread starts with the first watch and runs until the destructor.
	if (!fThread.joinable())
		fThread = std::thread(&FolderWatcher::_Run, this);
	return B_OK;
}

// An unknown folder or target changes nothing; removing the last target drops the kernel watch.
void FolderWatcher::Unwatch(const node_ref& folder, const BMessenger& target)
{
	std::lock_guard<std::mutex> locker(fLock);
	auto known = fDescriptors.find(folder);
	if (known == fDescriptors.end())
		return;
	auto watch = fWatches.find(known->second);
	std::erase(watch->second.targets, target);
	if (watch->second.targets.empty())
		_Forget(watch);
}

void FolderWatcher::UnwatchAll(const BMessenger& target)
{
	std::lock_guard<std::mutex> locker(fLock);
	for (auto watch = fWatches.begin(); watch != fWatches.end();) {
		// Taken before _Forget, which erases `watch` and invalidates it.
		auto next = std::next(watch);
		std::erase(watch->second.targets, target);
		if (watch->second.targets.empty())
			_Forget(watch);
		watch = next;
	}
}

// Caller holds fLock; both maps lose the entry at once.
void FolderWatcher::_Forget(std::map<int, Watched>::iterator watch)
{
	// The kernel's own "ignored" event that follows finds nothing left.
	inotify_rm_watch(fInotify, watch->first);
	fDescriptors.erase(watch->second.folder);
	fWatches.erase(watch);
}

void FolderWatcher::_Run()
{
	// One read returns many whole events; the alignment lets records be read as inotify_event.
	alignas(inotify_event) char buffer[65536];
	while (!fQuitting) {
		pollfd fds[2] = { { fInotify, POLLIN, 0 }, { fWake, POLLIN, 0 } };
		// An interrupted poll simply waits again; once quitting, the loop ends.
		if (poll(fds, 2, -1) < 0 || fQuitting)
			continue;
		ssize_t length = read(fInotify, buffer, sizeof(buffer));
		// The descriptor is non-blocking, so a wake with no events gives -1 here and is ignored.
		if (length <= 0)
			continue;
		std::vector<Outgoing> outgoing;
		{
			std::lock_guard<std::mutex> locker(fLock);
			_Read(buffer, length, &outgoing);
		}
		// Sent unlocked: a target may be watching or unwatching meanwhile.
		for (Outgoing& each : outgoing) {
			for (const BMessenger& target : each.targets)
				target.SendMessage(&each.message);
		}
	}
}

// Each record is a header followed by `len` name bytes, so `at` steps over both. The branch order
// matters: an overflow carries no watch, so every watched folder gets a nameless B_STAT_CHANGED
// for the lost events. IN_IGNORED then drops the bookkeeping of a watch the kernel ended.
void FolderWatcher::_Read(const char* buffer, ssize_t length, std::vector<Outgoing>* outgoing)
{
	for (ssize_t at = 0; at < length;) {
		const inotify_event* event = reinterpret_cast<const inotify_event*>(buffer + at);
		at += ssize_t(sizeof(inotify_event) + event->len);
		const char* name = event->len > 0 ? event->name : nullptr;
		bool isFolder = (event->mask & IN_ISDIR) != 0;
		if ((event->mask & IN_Q_OVERFLOW) != 0) {
			for (const auto& [descriptor, watch] : fWatches)
				_Tell(descriptor, B_STAT_CHANGED, nullptr, nullptr, false, outgoing);
		} else if ((event->mask & IN_IGNORED) != 0) {
			auto watch = fWatches.find(event->wd);
			if (watch != fWatches.end()) {
				fDescriptors.erase(watch->second.folder);
				fWatches.erase(watch);
			}
		} else if ((event->mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_UNMOUNT)) != 0) {
			_Tell(event->wd, B_ENTRY_REMOVED, nullptr, nullptr, false, outgoing);
		} else if ((event->mask & IN_MOVED_FROM) != 0) {
			// Paired only when the very next record in this buffer has the same cookie and watch.
			// A move between folders, or a pair split over two reads, arrives as a removal and a
			// creation.
			const inotify_event* next = reinterpret_cast<const inotify_event*>(buffer + at);
			if (at < length && (next->mask & IN_MOVED_TO) != 0 && next->cookie == event->cookie
				&& next->wd == event->wd && next->len > 0) {
				_Tell(event->wd, B_ENTRY_MOVED, next->name, name, isFolder, outgoing);
				at += ssize_t(sizeof(inotify_event) + next->len);
			} else {
				_Tell(event->wd, B_ENTRY_REMOVED, name, nullptr, isFolder, outgoing);
			}
		} else if ((event->mask & (IN_CREATE | IN_MOVED_TO)) != 0) {
			// An unpaired "moved to" is reported as a new entry.
			_Tell(event->wd, B_ENTRY_CREATED, name, nullptr, isFolder, outgoing);
		} else if ((event->mask & IN_DELETE) != 0) {
			_Tell(event->wd, B_ENTRY_REMOVED, name, nullptr, isFolder, outgoing);
		} else if ((event->mask & (IN_ATTRIB | IN_CLOSE_WRITE)) != 0) {
			_Tell(event->wd, B_STAT_CHANGED, name, nullptr, isFolder, outgoing);
		}
	}
}

// A watch already forgotten yields nothing. "directory" is the watched folder. With no name, a
// removal means the folder itself went, and "node" names it.
void FolderWatcher::_Tell(int descriptor, int32 opcode, const char* name, const char* fromName,
	bool isFolder, std::vector<Outgoing>* outgoing)
{
	auto watch = fWatches.find(descriptor);
	if (watch == fWatches.end())
		return;
	Outgoing each{ BMessage(B_NODE_MONITOR), watch->second.targets };
	BMessage& message = each.message;
	message.AddInt32("opcode", opcode);
	message.AddInt32("device", int32(watch->second.folder.device));
	message.AddInt64("directory", int64(watch->second.folder.node));
	if (name != nullptr)
		message.AddString("name", name);
	else if (opcode == B_ENTRY_REMOVED)
		message.AddInt64("node", int64(watch->second.folder.node));
	if (fromName != nullptr)
		message.AddString("from name", fromName);
	if (isFolder)
		message.AddBool("folder", true);
	outgoing->push_back(std::move(each));
}

}

}

// B_STOP_WATCHING must be the whole flag value; for watching, any bit besides B_WATCH_DIRECTORY is
// refused.
status_t watch_node(const node_ref* node, uint32 flags, BMessenger target)
{
	if (node == nullptr || !target.IsValid())
		return B_BAD_VALUE;
	BPrivate::FolderWatcher& watcher = BPrivate::FolderWatcher::Default();
	if (flags == B_STOP_WATCHING) {
		watcher.Unwatch(*node, target);
		return B_OK;
	}
	if ((flags & ~B_WATCH_DIRECTORY) != 0)
		return B_BAD_VALUE;
	return watcher.Watch(*node, target);
}

status_t stop_watching(BMessenger target)
{
	// Returns B_OK even when the target watched nothing.
	BPrivate::FolderWatcher::Default().UnwatchAll(target);
	return B_OK;
}
