#ifndef KIT_STORAGE_TREE_WALKER_H
#define KIT_STORAGE_TREE_WALKER_H

#include <string>
#include <sys/stat.h>
#include <vector>

#include <FileWalks.h>

namespace BPrivate {

// A descriptor that closes itself.
class UniqueFd {
public:
	UniqueFd() = default;
	explicit UniqueFd(int fd) : fFd(fd) {}
	UniqueFd(UniqueFd&& other) noexcept : fFd(other.Release()) {}
	UniqueFd& operator=(UniqueFd&& other) noexcept;
	~UniqueFd() { Reset(); }

	int Get() const { return fFd; }
	bool IsValid() const { return fFd >= 0; }
	int Release();
	void Reset(int fd = -1);

private:
	int fFd = -1;
};

// The folders from a walk's root down to where it is, holding a descriptor
// for the deepest few only: a folder whose descriptor was closed is opened
// again through ".." from the folder below it, and must still be the same
// node.
class FolderChain {
public:
	// Takes root, an open folder.
	status_t SetRoot(UniqueFd root);

	int Top() const { return fLevels.back().fd.Get(); }
	const struct stat& TopStat() const { return fLevels.back().st; }
	uint64 TopMount() const { return fLevels.back().mount; }
	size_t Depth() const { return fLevels.size() - 1; }

	// Opens the folder name of the top folder and makes it the top: only a
	// folder, never through a link, and, when expected is given, only the
	// node that was typed (its device and inode). With sameMount, a folder on
	// which another volume is mounted is refused with B_CROSS_DEVICE_LINK.
	status_t Push(const char* name, const struct stat* expected, bool sameMount);
	// Takes fd, a folder this walk just created in the top folder.
	status_t Push(UniqueFd fd);
	// Back to the folder above.
	status_t Pop();

private:
	struct Level {
		UniqueFd fd;
		struct stat st;
		uint64 mount;
	};
	status_t _Add(UniqueFd fd, const struct stat* expected, bool sameMount);

	std::vector<Level> fLevels;
};

// An entry as its folder listed it, typed without following links; its
// node as the folder lists it, whether typed or not.
struct WalkEntry {
	std::string name;
	struct stat st;
};

// Reads every entry of the open folder fd: a name that vanished meanwhile is
// left out. typed gives each its full stat; otherwise only its type is
// known, from the folder where the file system tells it.
status_t ReadFolder(int fd, bool typed, std::vector<WalkEntry>* entries);

// The walk shared by counting, copying and emptying: in every folder its
// subfolders first, each completely, then every other entry, in the order
// the folder lists them. It checks the cancel flag before every entry.
class TreeWalker {
public:
	// typed: every entry's full stat, and folders opened only as typed; a
	// count or an emptying needs the types alone.
	TreeWalker(WalkProgress& progress, bool sameMount, bool typed = true);
	virtual ~TreeWalker();

	// Walks the contents of root, an open folder; given only, of root's
	// own entries those it holds.
	status_t Walk(UniqueFd root, const FolderSnapshot* only = nullptr);

protected:
	// A subfolder: false leaves it out. entry is in the top folder.
	virtual bool EnterFolder(const WalkEntry& entry) = 0;
	// The subfolder entered is now the top folder, its names read.
	virtual void FolderOpened() {}
	// After the subfolder's contents, after it could not be entered
	// (entered false), or on the way out of a cancelled walk; complete is
	// false when anything below it failed or was not done. The top folder
	// is the one holding it again.
	virtual void LeaveFolder(const WalkEntry& entry, bool entered, bool complete) = 0;
	// Any other entry of the top folder.
	virtual void Visit(const WalkEntry& entry) = 0;
	// The root, once its contents are done or the walk was cancelled.
	virtual void Finish() {}

	// Reports a failure at name in the top folder; marks the folders above
	// as incomplete.
	void Fail(const std::string& name, status_t reason);
	// A failure reported otherwise.
	void MarkIncomplete() { fFrames.back().complete = false; }
	// name in the top folder, as a path from the root.
	std::string PathOf(const std::string& name) const;

	int Top() const { return fSource.Top(); }
	const struct stat& TopStat() const { return fSource.TopStat(); }
	size_t Depth() const { return fSource.Depth(); }

	WalkProgress& fProgress;

private:
	struct Frame {
		WalkEntry self;
		std::vector<WalkEntry> entries;
		size_t next = 0;
		bool filesPass = false;
		bool complete = true;
	};

	// Back up to the folder above, once the top folder is done.
	status_t _Leave(bool complete);

	FolderChain fSource;
	std::vector<Frame> fFrames;
	bool fSameMount;
	bool fTyped;
};

}

#endif
