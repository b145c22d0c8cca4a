// Counting a folder's tree, and emptying it for good, by descriptors.

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include <Directory.h>

#include "ErrnoStatus.h"
#include "NodeData.h"
#include "TrashRecords.h"
#include "TreeWalker.h"

namespace BPrivate {

namespace {

// How often a count in progress is told.
const uint64 kCountingStep = 4096;

// Counting reports no failure of its own: the walk that follows does.
class QuietProgress : public WalkProgress {
public:
	explicit QuietProgress(WalkProgress& progress) : fProgress(progress) {}

	void ItemStarted(const char*) override {}
	void Advanced(off_t) override {}
	void Failed(const char*, status_t) override {}
	void Skipped(const char*) override {}
	bool Cancelled() override { return fProgress.Cancelled(); }

private:
	WalkProgress& fProgress;
};

class CountWalker : public TreeWalker {
public:
	CountWalker(QuietProgress& quiet, WalkProgress& progress, bool sameMount)
		: TreeWalker(quiet, sameMount, false),
		  fCounted(progress)
	{
	}

	uint64 count = 0;

protected:
	bool EnterFolder(const WalkEntry&) override
	{
		_Count();
		return true;
	}

	void LeaveFolder(const WalkEntry&, bool, bool) override {}
	void Visit(const WalkEntry&) override { _Count(); }

private:
	void _Count()
	{
		if (++count % kCountingStep == 0)
			fCounted.Counting(count);
	}

	WalkProgress& fCounted;
};

class RemoveWalker : public TreeWalker {
public:
	// Untyped: the type the folder lists with each name is enough to
	// remove it, and a volume mounted in the trash is still never entered.
	RemoveWalker(WalkProgress& progress)
		: TreeWalker(progress, true, false)
	{
	}

	status_t Remove(int folder, const FolderSnapshot* only)
	{
		PathOfDescriptor(folder, &fRootPath);
		return Walk(UniqueFd(folder), only);
	}

protected:
	bool EnterFolder(const WalkEntry&) override { return true; }

	void LeaveFolder(const WalkEntry& entry, bool, bool complete) override
	{
		if (fProgress.Cancelled())
			return;
		_Remove(entry, AT_REMOVEDIR, complete);
	}

	void Visit(const WalkEntry& entry) override { _Remove(entry, 0, true); }

private:
	void _Remove(const WalkEntry& entry, int flags, bool complete)
	{
		fProgress.ItemStarted(entry.name.c_str());
		if (unlinkat(Top(), entry.name.c_str(), flags) == 0) {
			if (Depth() == 0)
				TrashMove::Removed(fRootPath, entry.name);
		} else if (complete) {
			Fail(entry.name, StatusFromErrno());
		} else {
			// Not empty because of a failure below, told already.
			MarkIncomplete();
		}
		fProgress.Advanced(1);
	}

	std::string fRootPath;
};

}

uint64 count_entries(const BDirectory& folder, bool sameMount, WalkProgress& progress,
	const FolderSnapshot* only)
{
	int fd = folder.Dup();
	if (fd < 0)
		return 0;
	QuietProgress quiet(progress);
	CountWalker walker(quiet, progress, sameMount);
	walker.Walk(UniqueFd(fd), only);
	return walker.count;
}

status_t empty_folder(const BDirectory& folder, WalkProgress& progress,
	const FolderSnapshot* only)
{
	int fd = folder.Dup();
	if (fd < 0)
		return B_NO_INIT;
	return RemoveWalker(progress).Remove(fd, only);
}

}
