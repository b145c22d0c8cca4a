// Copying a folder's tree, and one file, by descriptors.

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include <Directory.h>
#include <Entry.h>
#include <Path.h>

#include "ErrnoStatus.h"
#include "FileCopy.h"
#include "NodeData.h"
#include "TreeWalker.h"

namespace BPrivate {

namespace {

// O_NOFOLLOW refuses a link in the last name, and O_NONBLOCK keeps a fifo from blocking the open.
// Callers check the type with fstat afterwards.
const int kOpenFile = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

// "/a/b" and "/a" are within "/a", but "/ab" is not; an empty folder contains nothing.
bool IsWithin(const std::string& path, const std::string& folder)
{
	return !folder.empty() && path.compare(0, folder.size(), folder) == 0
		&& (path.size() == folder.size() || path[folder.size()] == '/');
}

// Whether the relative link text, read from a folder depth levels below
// the root, never climbs above the root.
bool StaysBelow(const std::string& text, size_t depth)
{
	// Counts levels from the link's folder: at depth 1, "../x" goes 0 then 1 and stays below,
	// while "../../x" reaches -1 and fails. Empty parts and "." are skipped, and `start <= size`
	// lets the last part be read.
	ssize_t level = ssize_t(depth);
	size_t start = 0;
	while (start <= text.size()) {
		size_t end = text.find('/', start);
		if (end == std::string::npos)
			end = text.size();
		std::string part = text.substr(start, end - start);
		if (part == "..") {
			if (--level < 0)
				return false;
		} else if (!part.empty() && part != ".") {
			level++;
		}
		start = end + 1;
	}
	return true;
}

status_t ReadLink(int folder, const char* name, std::string* text)
{
	// readlinkat truncates silently and adds no NUL, so a result that fills the buffer may be cut.
	// The buffer then doubles (256, 512, …) until the text fits.
	std::vector<char> buffer(256);
	while (true) {
		ssize_t length = readlinkat(folder, name, buffer.data(), buffer.size());
		if (length < 0)
			return StatusFromErrno();
		if (size_t(length) < buffer.size()) {
			text->assign(buffer.data(), size_t(length));
			return B_OK;
		}
		buffer.resize(buffer.size() * 2);
	}
}

// TreeWalker walks the source, with Top() being the source folder being read, and calls back here
// for each entry. fDestination mirrors that chain: EnterFolder pushes the new folder and _Describe
// pops it, so fDestination.Top() always matches Top(). Errors go to Fail and the walk goes on.
class CopyWalker : public TreeWalker {
public:
	CopyWalker(WalkProgress& progress)
		: TreeWalker(progress, false)
	{
		fContext.progress = &progress;
		fContext.pathOf = [this](const std::string& name) { return PathOf(name); };
	}

	status_t Copy(UniqueFd from, UniqueFd to)
	{
		// Taken before `to` moves into the chain.
		int destination = to.Get();
		status_t status = fDestination.SetRoot(std::move(to));
		if (status != B_OK)
			return status;
		// Roots used to rewrite links. If a root's path cannot be read it stays empty, IsWithin is
		// then false, and links keep their resolved targets.
		PathOfDescriptor(from.Get(), &fSourceRoot);
		PathOfDescriptor(destination, &fDestinationRoot);
		CopyAttributes(fContext, from.Get(), destination, "");
		return Walk(std::move(from));
	}

protected:
	bool EnterFolder(const WalkEntry& entry) override
	{
		fProgress.ItemStarted(entry.name.c_str());
		const char* name = entry.name.c_str();
		// Private until its contents are in and its own mode is set.
		status_t status = mkdirat(fDestination.Top(), name, 0700) == 0 ? B_OK
			: StatusFromErrno();
		if (status == B_OK) {
			UniqueFd made(openat(fDestination.Top(), name,
				O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
			status = made.IsValid() ? fDestination.Push(std::move(made)) : StatusFromErrno();
		}
		// Returning false keeps the walker out of this folder; the item is counted done here.
		if (status != B_OK) {
			Fail(entry.name, status);
			fProgress.Advanced(1);
			return false;
		}
		return true;
	}

	void FolderOpened() override
	{
		CopyAttributes(fContext, Top(), fDestination.Top(), "");
	}

	void LeaveFolder(const WalkEntry& entry, bool, bool) override
	{
		_Describe(entry);
		fProgress.Advanced(1);
	}

	void Finish() override
	{
		// The root's mode and times come last, after everything inside it is written.
		status_t status = CopyMetadata(fContext, fDestination.Top(), TopStat());
		if (status != B_OK)
			Fail("", status);
	}

	void Visit(const WalkEntry& entry) override
	{
		if (S_ISLNK(entry.st.st_mode)) {
			fProgress.ItemStarted(entry.name.c_str());
			_CopyLink(entry);
			fProgress.Advanced(1);
		} else if (S_ISREG(entry.st.st_mode)) {
			fProgress.ItemStarted(entry.name.c_str());
			_CopyFile(entry);
			fProgress.Advanced(1);
		} else {
			fProgress.Skipped(PathOf(entry.name).c_str());
		}
	}

private:
	// The new folder's mode and times, once its contents are written.
	void _Describe(const WalkEntry& entry)
	{
		// The folder stays 0700 until now so its contents could be written. Pop runs even when the
		// metadata fails, so the chain stays in step with the source; its own error is reported
		// only when nothing failed before.
		status_t status = CopyMetadata(fContext, fDestination.Top(), entry.st);
		if (status == B_OK)
			status = fDestination.Pop();
		else
			fDestination.Pop();
		if (status != B_OK)
			Fail(entry.name, status);
	}

	void _CopyFile(const WalkEntry& entry)
	{
		// Reopened by name and compared with the walk's stat, so an entry swapped after listing is
		// refused with B_MISMATCHED_VALUES.
		UniqueFd file(openat(Top(), entry.name.c_str(), kOpenFile));
		struct stat st;
		if (!file.IsValid() || fstat(file.Get(), &st) != 0) {
			Fail(entry.name, StatusFromErrno());
			return;
		}
		if (!S_ISREG(st.st_mode) || st.st_dev != entry.st.st_dev || st.st_ino != entry.st.st_ino) {
			Fail(entry.name, B_MISMATCHED_VALUES);
			return;
		}
		// A failed copy only marks the walk incomplete here.
		if (CopyFileInto(fContext, file.Get(), st, fDestination.Top(), entry.name, false) != B_OK) {
			MarkIncomplete();
		}
	}

	void _CopyLink(const WalkEntry& entry)
	{
		const char* name = entry.name.c_str();
		std::string text;
		std::string target;
		// O_PATH follows the link to its end, so a link that leads nowhere fails to open.
		UniqueFd resolved(openat(Top(), name, O_PATH | O_CLOEXEC));
		if (!resolved.IsValid()) {
			// Leads nowhere: left out, as nothing could be shown through it.
			fProgress.Skipped(PathOf(entry.name).c_str());
			return;
		}
		status_t status = ReadLink(Top(), name, &text);
		if (status == B_OK)
			status = PathOfDescriptor(resolved.Get(), &target);
		if (status != B_OK) {
			Fail(entry.name, status);
			return;
		}

		std::string copied = target;
		// For a link in /src/d (depth 1): text "../f" stays below the root and is kept. An
		// absolute "/src/d/f" becomes the destination root plus "/d/f". Text "../../src/d/f"
		// climbs out, so it is rebuilt as "../d/f". Links leading outside keep their resolved
		// absolute target.
		if (IsWithin(target, fSourceRoot)) {
			// Into the copied tree: the copy's link leads into the copy.
			std::string inside = target.substr(fSourceRoot.size());
			bool absolute = !text.empty() && text[0] == '/';
			if (!absolute && StaysBelow(text, Depth())) {
				copied = text;
			} else if (absolute) {
				copied = fDestinationRoot + inside;
			} else {
				copied.clear();
				for (size_t level = 0; level < Depth(); level++)
					copied += "../";
				copied += inside.empty() ? "." : inside.substr(1);
			}
		}
		int folder = fDestination.Top();
		if (symlinkat(copied.c_str(), folder, name) != 0) {
			Fail(entry.name, StatusFromErrno());
			return;
		}
		const struct timespec times[2] = { entry.st.st_atim, entry.st.st_mtim };
		// The owner is copied only when running as root; both calls act on the link itself, not
		// its target.
		if ((fContext.asRoot
				&& fchownat(folder, name, entry.st.st_uid, entry.st.st_gid, AT_SYMLINK_NOFOLLOW) != 0)
			|| utimensat(folder, name, times, AT_SYMLINK_NOFOLLOW) != 0) {
			Fail(entry.name, StatusFromErrno());
		}
	}

	CopyContext fContext;
	FolderChain fDestination;
	std::string fSourceRoot;
	std::string fDestinationRoot;
};

}

status_t copy_tree(const BDirectory& source, const BDirectory& destination,
	WalkProgress& progress)
{
	// Duplicates are used so the walker owns its descriptors and the callers' folders stay open.
	UniqueFd from(source.Dup());
	UniqueFd to(destination.Dup());
	if (!from.IsValid() || !to.IsValid())
		return B_NO_INIT;
	return CopyWalker(progress).Copy(std::move(from), std::move(to));
}

// Refuses an existing name (B_FILE_EXISTS) and a source that is not a regular file, including a
// link (B_BAD_TYPE). It also refuses a source replaced between lstat and open
// (B_MISMATCHED_VALUES). Each failure is reported to progress and returned.
status_t copy_file(const BEntry& source, const BDirectory& folder, const char* name,
	WalkProgress& progress)
{
	BPath path;
	status_t status = source.GetPath(&path);
	UniqueFd into(folder.Dup());
	if (status == B_OK && !into.IsValid())
		status = B_NO_INIT;
	struct stat st;
	if (status == B_OK && fstatat(into.Get(), name, &st, AT_SYMLINK_NOFOLLOW) == 0)
		status = B_FILE_EXISTS;

	// Typed before it is opened: a pipe or a device is never opened.
	struct stat typed;
	if (status == B_OK && lstat(path.Path(), &typed) != 0)
		status = StatusFromErrno();
	else if (status == B_OK && !S_ISREG(typed.st_mode))
		status = B_BAD_TYPE;
	UniqueFd file;
	if (status == B_OK) {
		file.Reset(open(path.Path(), kOpenFile));
		if (!file.IsValid() || fstat(file.Get(), &st) != 0)
			status = StatusFromErrno();
		else if (st.st_dev != typed.st_dev || st.st_ino != typed.st_ino)
			status = B_MISMATCHED_VALUES;
	}
	if (status != B_OK) {
		progress.Failed(name, status);
		return status;
	}
	CopyContext context;
	context.progress = &progress;
	return CopyFileInto(context, file.Get(), st, into.Get(), name, true);
}

}
