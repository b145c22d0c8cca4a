#ifndef _FILE_WALKS_H
#define _FILE_WALKS_H

#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

#include <SupportDefs.h>

class BDirectory;
class BEntry;

// The kit's long file operations: counting, copying and emptying folder
// trees. They are not part of the platform's API; the program's progress
// window drives them.
//
// Every walk goes by descriptors relative to the folder above (never by
// path), reads a folder's names before going into it, holds a bounded number
// of descriptors whatever the depth, and types each entry without following
// links. Only regular files and folders are ever opened.
namespace BPrivate {

// What a walk reports while it runs. All calls come from the walking thread.
class WalkProgress {
public:
	virtual ~WalkProgress();

	// An item is about to be handled: a folder before its contents, any
	// other entry before it is copied or removed.
	virtual void ItemStarted(const char* name) = 0;
	// Work done: one step per item of a tree walk, or bytes of one file.
	virtual void Advanced(off_t amount) = 0;
	// Something was not done. path is relative to the folder walked.
	virtual void Failed(const char* path, status_t reason) = 0;
	// An entry left out by design: a link that leads nowhere, a pipe, a
	// socket or a device.
	virtual void Skipped(const char* path) = 0;
	// Asked between items, and between chunks of at most 1 MiB of a file.
	virtual bool Cancelled() = 0;
	// While counting: entries found so far, every few thousand.
	virtual void Counting(uint64 found);
};

// The entries a folder held at one moment, each by name and node: a walk
// given it passes by whatever came into the folder since.
class FolderSnapshot {
public:
	// Whether the folder held name as node when the snapshot was taken.
	bool Holds(const std::string& name, ino_t node) const;

private:
	friend status_t snapshot_folder(const BDirectory& folder, FolderSnapshot* snapshot);

	// Sorted.
	std::vector<std::pair<std::string, ino_t>> fEntries;
};

// Takes the snapshot of what folder holds now.
status_t snapshot_folder(const BDirectory& folder, FolderSnapshot* snapshot);

// Every entry below folder, at every depth, the folder itself not counted;
// given only, the entries of folder itself that it holds. With sameMount,
// folders on which another volume is mounted are counted but not entered.
uint64 count_entries(const BDirectory& folder, bool sameMount,
	WalkProgress& progress, const FolderSnapshot* only = nullptr);

// Copies the contents of source into destination, a folder just created
// for them, then gives destination the source's mode, owner (as root) and
// times. In every folder the subfolders go first, each completely, then the
// files and links. Files keep their data (holes included), extended
// attributes, mode (less setuid and setgid), times and, as root, owner; each
// is written unnamed and given its name only once complete. A link whose
// target lies inside source points at the same place in the copy; one that
// leads outside points at its target's absolute path. B_CANCELED when
// cancelled, else B_OK (failures are reported, never fatal).
status_t copy_tree(const BDirectory& source, const BDirectory& destination,
	WalkProgress& progress);

// Copies the regular file source into folder under name, as copy_tree
// copies a file, reporting its bytes; a link is not followed, and anything
// but a file fails with B_BAD_TYPE without being opened. The name is taken
// only by the complete copy. B_CANCELED when cancelled, else what failed,
// reported too (B_FILE_EXISTS when the name is taken); nothing is left
// behind but on success.
status_t copy_file(const BEntry& source, const BDirectory& folder,
	const char* name, WalkProgress& progress);

// Removes everything inside folder for good, the folder itself staying:
// in every folder its subfolders first, each emptied and then removed, then
// everything else. Links are removed, never followed; a folder on which
// another volume is mounted is left with all it holds, and reported. In the
// home trash's files folder, the records of the entries removed go too.
// Given only, the entries of folder itself that it holds go, and nothing
// else. B_CANCELED when cancelled, else B_OK.
status_t empty_folder(const BDirectory& folder, WalkProgress& progress,
	const FolderSnapshot* only = nullptr);

}

#endif
