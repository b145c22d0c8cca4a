/*
 * Walks a folder tree entirely through descriptors: each subfolder is opened relative to its
 * parent's descriptor, never by a full path, and is checked to be a folder and not a link, and in
 * a typed walk to be the node that was listed. FolderChain holds the stack of open folders with
 * their stats. TreeWalker keeps a matching stack of frames, each with the folder's listed entries,
 * a cursor and a completeness flag, and calls its subclass hooks as it goes. Each folder is read
 * whole by ReadFolder before any of its entries is acted on, so adding or removing entries during
 * the walk does not disturb the listing. snapshot_folder records a folder's names and inodes so
 * that a later Walk can limit the root to those entries.
 */
#include "TreeWalker.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <Directory.h>

#include "ErrnoStatus.h"

namespace BPrivate {

namespace {

// Descriptors a chain keeps open: enough that a walk of an ordinary tree
// never reopens a folder, few enough for any depth.
const size_t kOpenLevels = 16;

// The mount an open node lies on: bind mounts of one file system differ.
uint64 MountOf(int fd, const struct stat& st)
{
	struct statx stx;
	// The mount id tells apart two bind mounts of the same device. When it is not reported, the
	// device number is used instead, so bind mounts then look alike.
	if (statx(fd, "", AT_EMPTY_PATH, STATX_MNT_ID, &stx) == 0 && (stx.stx_mask & STATX_MNT_ID))
		return stx.stx_mnt_id;
	return st.st_dev;
}

}

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept
{
	// Releasing first empties other before anything is closed, so a move from itself keeps its
	// descriptor.
	Reset(other.Release());
	return *this;
}

int UniqueFd::Release()
{
	int fd = fFd;
	fFd = -1;
	return fd;
}

void UniqueFd::Reset(int fd)
{
	if (fFd >= 0)
		close(fFd);
	fFd = fd;
}

status_t FolderChain::SetRoot(UniqueFd root)
{
	// Any levels left from an earlier walk are dropped, which closes their descriptors. The root
	// is compared with nothing and is not checked against a mount.
	fLevels.clear();
	return _Add(std::move(root), nullptr, false);
}

status_t FolderChain::Push(const char* name, const struct stat* expected, bool sameMount)
{
	// With O_NOFOLLOW and O_DIRECTORY, the open fails if name has become a link or a non-folder
	// since it was listed.
	UniqueFd fd(openat(Top(), name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
	if (!fd.IsValid())
		return StatusFromErrno();
	return _Add(std::move(fd), expected, sameMount);
}

status_t FolderChain::Push(UniqueFd fd)
{
	return _Add(std::move(fd), nullptr, false);
}

status_t FolderChain::_Add(UniqueFd fd, const struct stat* expected, bool sameMount)
{
	Level level;
	if (fstat(fd.Get(), &level.st) != 0)
		return StatusFromErrno();
	if (!S_ISDIR(level.st.st_mode))
		return B_NOT_A_DIRECTORY;
	// Only typed walks pass expected, because only their entries carry a device and inode from
	// fstatat.
	if (expected != nullptr
		&& (level.st.st_dev != expected->st_dev || level.st.st_ino != expected->st_ino)) {
		// Swapped, or a volume mounted there since it was typed.
		if (sameMount)
			return B_CROSS_DEVICE_LINK;
		return B_MISMATCHED_VALUES;
	}
	level.mount = MountOf(fd.Get(), level.st);
	if (sameMount && !fLevels.empty() && level.mount != TopMount())
		return B_CROSS_DEVICE_LINK;
	level.fd = std::move(fd);
	fLevels.push_back(std::move(level));
	// With 17 levels the descriptor at index 0 is closed, with 18 the one at index 1, and so on,
	// so only the 16 deepest stay open. Each closed level keeps its stat so that Pop can check it.
	if (fLevels.size() > kOpenLevels)
		fLevels[fLevels.size() - 1 - kOpenLevels].fd.Reset();
	return B_OK;
}

status_t FolderChain::Pop()
{
	// Needs at least two levels. Walk only leaves a folder while a frame below the root exists.
	Level& above = fLevels[fLevels.size() - 2];
	if (!above.fd.IsValid()) {
		// Reopening through ".." of the top folder finds the right folder only while that folder
		// still sits in the same parent. The stat comparison below rejects any other.
		UniqueFd fd(openat(Top(), "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
		struct stat st;
		if (!fd.IsValid() || fstat(fd.Get(), &st) != 0)
			return StatusFromErrno();
		// Moved away while it was walked: going on would act elsewhere.
		if (st.st_dev != above.st.st_dev || st.st_ino != above.st.st_ino)
			return B_MISMATCHED_VALUES;
		above.fd = std::move(fd);
	}
	fLevels.pop_back();
	return B_OK;
}

namespace {

// The type the folder gives an entry, or 0 when it does not say.
mode_t TypeOf(unsigned char type)
{
	switch (type) {
		case DT_DIR: return S_IFDIR;
		case DT_REG: return S_IFREG;
		case DT_LNK: return S_IFLNK;
		case DT_FIFO: return S_IFIFO;
		case DT_SOCK: return S_IFSOCK;
		case DT_CHR: return S_IFCHR;
		case DT_BLK: return S_IFBLK;
		default: return 0;
	}
}

}

status_t ReadFolder(int fd, bool typed, std::vector<WalkEntry>* entries)
{
	// fdopendir takes ownership of its descriptor and closedir closes it, so a duplicate is handed
	// over and fd stays open for the caller.
	int listed = fcntl(fd, F_DUPFD_CLOEXEC, 0);
	DIR* folder = listed >= 0 ? fdopendir(listed) : nullptr;
	if (folder == nullptr) {
		status_t status = StatusFromErrno();
		if (listed >= 0)
			close(listed);
		return status;
	}
	// A duplicate shares its position with the descriptor it came from.
	rewinddir(folder);
	status_t status = B_OK;
	while (true) {
		// readdir returns NULL both at the end and on an error; only errno, cleared first, tells
		// the two apart.
		errno = 0;
		struct dirent* entry = readdir(folder);
		if (entry == nullptr) {
			if (errno != 0)
				status = StatusFromErrno();
			break;
		}
		const char* name = entry->d_name;
		if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0')))
			continue;
		WalkEntry listed = {};
		// A typed read always stats each entry. An untyped read trusts d_type and stats only when
		// the type is DT_UNKNOWN or one that TypeOf does not map.
		listed.st.st_mode = typed ? 0 : TypeOf(entry->d_type);
		if (listed.st.st_mode == 0 && fstatat(fd, name, &listed.st, AT_SYMLINK_NOFOLLOW) != 0) {
			// ENOENT means the entry was removed after it was listed. Any other stat failure ends
			// the read and keeps the entries already gathered.
			if (errno == ENOENT)
				continue;
			status = StatusFromErrno();
			break;
		}
		// Untyped entries take the inode as the folder lists it, even after a fallback stat, so
		// they match a FolderSnapshot, which is also read untyped.
		if (!typed)
			listed.st.st_ino = entry->d_ino;
		listed.name = name;
		entries->push_back(std::move(listed));
	}
	closedir(folder);
	return status;
}

bool FolderSnapshot::Holds(const std::string& name, ino_t node) const
{
	// binary_search needs fEntries sorted by name and then inode, which snapshot_folder ensures.
	return std::binary_search(fEntries.begin(), fEntries.end(), std::make_pair(name, node));
}

status_t snapshot_folder(const BDirectory& folder, FolderSnapshot* snapshot)
{
	UniqueFd fd(folder.Dup());
	if (!fd.IsValid())
		return B_NO_INIT;
	std::vector<WalkEntry> entries;
	status_t status = ReadFolder(fd.Get(), false, &entries);
	// The snapshot is replaced even when the read fails partway; it then holds the names read
	// before the failure.
	snapshot->fEntries.clear();
	for (const WalkEntry& entry : entries)
		snapshot->fEntries.emplace_back(entry.name, entry.st.st_ino);
	std::sort(snapshot->fEntries.begin(), snapshot->fEntries.end());
	return status;
}

WalkProgress::~WalkProgress()
{
}

void WalkProgress::Counting(uint64)
{
}

TreeWalker::TreeWalker(WalkProgress& progress, bool sameMount, bool typed)
	: fProgress(progress),
	  fSameMount(sameMount),
	  fTyped(typed)
{
}

TreeWalker::~TreeWalker()
{
}

status_t TreeWalker::Walk(UniqueFd root, const FolderSnapshot* only)
{
	// A root that is not a folder, or cannot be stat'ed, fails the walk before any hook is called.
	status_t status = fSource.SetRoot(std::move(root));
	if (status != B_OK)
		return status;
	fFrames.assign(1, Frame());
	std::vector<WalkEntry>& entries = fFrames.back().entries;
	status = ReadFolder(Top(), fTyped, &entries);
	// An unreadable root is reported under the empty path, and the walk goes on with whatever was
	// listed.
	if (status != B_OK)
		Fail("", status);
	// The filter applies to the root's own entries only; subfolders are always read in full.
	if (only != nullptr) {
		std::erase_if(entries, [only](const WalkEntry& entry) {
			return !only->Holds(entry.name, entry.st.st_ino);
		});
	}

	while (true) {
		if (fProgress.Cancelled()) {
			// What is open is closed as it would be at its end.
			while (fFrames.size() > 1 && _Leave(false) == B_OK) {
			}
			Finish();
			return B_CANCELED;
		}
		Frame& frame = fFrames.back();
		// Each frame is scanned twice: the first pass enters folders, and the second, after next
		// is reset, visits everything else.
		if (frame.next == frame.entries.size()) {
			if (!frame.filesPass) {
				frame.filesPass = true;
				frame.next = 0;
				continue;
			}
			if (fFrames.size() == 1)
				break;
			// Without the folder above, nothing more can be done safely.
			if (_Leave(true) != B_OK)
				return B_OK;
			continue;
		}
		const WalkEntry& entry = frame.entries[frame.next++];
		bool isFolder = S_ISDIR(entry.st.st_mode);
		// Folders are skipped in the files pass, and non-folders in the folders pass.
		if (isFolder == frame.filesPass)
			continue;
		if (!isFolder) {
			Visit(entry);
			continue;
		}
		if (!EnterFolder(entry))
			continue;
		// Only typed entries carry a device and inode to check the opened folder against.
		status = fSource.Push(entry.name.c_str(), fTyped ? &entry.st : nullptr, fSameMount);
		if (status != B_OK) {
			Fail(entry.name, status);
			// A folder that EnterFolder accepted but that could not be opened still gets
			// LeaveFolder, with entered false.
			LeaveFolder(entry, false, false);
			continue;
		}
		Frame below;
		below.self = entry;
		// entry refers into fFrames, so it is copied into below.self before push_back can move
		// that storage.
		status = ReadFolder(Top(), fTyped, &below.entries);
		fFrames.push_back(std::move(below));
		// Reported after the push, so the failure's path names the new folder and the new frame,
		// not its parent, is marked incomplete.
		if (status != B_OK)
			Fail("", status);
		FolderOpened();
	}
	Finish();
	return B_OK;
}

status_t TreeWalker::_Leave(bool complete)
{
	Frame done = std::move(fFrames.back());
	fFrames.pop_back();
	status_t status = fSource.Pop();
	if (status != B_OK) {
		Fail(done.self.name, status);
		return status;
	}
	// Fail marks only the top frame, so a child's incompleteness reaches its parent here, one
	// level per leave.
	fFrames.back().complete &= done.complete;
	// A cancelled walk passes complete false, so an unfinished folder is never reported as
	// complete.
	LeaveFolder(done.self, true, done.complete && complete);
	return B_OK;
}

void TreeWalker::Fail(const std::string& name, status_t reason)
{
	fFrames.back().complete = false;
	fProgress.Failed(PathOf(name).c_str(), reason);
}

std::string TreeWalker::PathOf(const std::string& name) const
{
	std::string path;
	// Frame 0 is the root, whose empty name is not part of any path. At depth two below "a" and
	// "b", name "c" gives "a/b/c" and an empty name gives "a/b".
	for (size_t i = 1; i < fFrames.size(); i++)
		path += fFrames[i].self.name + "/";
	if (name.empty() && !path.empty())
		path.pop_back();
	return path + name;
}

}
