// The kit's tree walks against real folders: what a copy keeps, where its
// links lead, chains deeper than any path, Escape inside a file, and mounted
// volumes that emptying never enters.

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <Directory.h>
#include <Entry.h>
#include <FileWalks.h>

#include "StorageTestSupport.h"

using namespace StorageTest;

namespace {

// Counts started items, sums the bytes reported as advanced, and records failures as "path:
// message" along with skipped paths. Cancelled turns true once `advanced` passes `cancelAfter`,
// and the default of -1 never cancels. With `cancelAfter` set to 0, the first advance of any bytes
// cancels.
class Recorder : public BPrivate::WalkProgress {
public:
	void ItemStarted(const char*) override { items++; }
	void Advanced(off_t amount) override { advanced += amount; }
	void Failed(const char* path, status_t reason) override
	{
		failures.push_back(std::string(path) + ": " + strerror_b(reason));
	}
	void Skipped(const char* path) override { skipped.push_back(path); }
	bool Cancelled() override { return cancelAfter >= 0 && advanced > cancelAfter; }

	int items = 0;
	off_t advanced = 0;
	off_t cancelAfter = -1;
	std::vector<std::string> failures;
	std::vector<std::string> skipped;
};

void Write(const std::string& path, const std::string& data, mode_t mode = 0644)
{
	// open applies the umask to the mode, so the fchmod below sets the exact mode, including the
	// setuid bit and 0444.
	int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, mode);
	ASSERT_GE(fd, 0) << path;
	ASSERT_EQ(ssize_t(data.size()), write(fd, data.data(), data.size()));
	fchmod(fd, mode);
	close(fd);
}

struct stat Stat(const std::string& path)
{
	struct stat st = {};
	// lstat reports a link's own mode and times rather than its target's. The zeroed struct makes
	// a failed call compare unequal instead of reading garbage.
	lstat(path.c_str(), &st);
	return st;
}

// An old time, for every node of the source.
void Age(const std::string& path)
{
	// Sets the access time and then the modification time. The nonzero nanosecond fields let the
	// copy check show that nanoseconds are kept, and AT_SYMLINK_NOFOLLOW ages a link itself.
	const struct timespec times[2] = { { 1000000000, 5 }, { 1100000000, 7 } };
	ASSERT_EQ(0, utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW)) << path;
}

std::string Link(const std::string& path)
{
	char target[4096];
	// readlink adds no terminator, so the string is built from the returned length. It is empty on
	// failure.
	ssize_t length = readlink(path.c_str(), target, sizeof(target));
	return length < 0 ? "" : std::string(target, length);
}

status_t CopyTree(const std::string& from, const std::string& to, Recorder& recorder)
{
	// copy_tree takes an existing destination folder, so it is created first; an error because it
	// already exists is ignored.
	mkdir(to.c_str(), 0755);
	return BPrivate::copy_tree(BDirectory(from.c_str()), BDirectory(to.c_str()), recorder);
}

// A chain of depth folders below root, each named to make the whole path
// longer than any path the system takes; a file at the bottom.
void MakeChain(const std::string& root, int depth)
{
	// Each level is made and opened relative to the one above, and the previous descriptor is
	// closed, so at most two are open at once and no long path is ever passed. 600 names of about
	// 25 bytes come to roughly 15000 bytes, well past Linux's 4096-byte path limit.
	int fd = open(root.c_str(), O_RDONLY | O_DIRECTORY);
	for (int level = 0; level < depth; level++) {
		std::string name = "level " + std::to_string(level) + " of a long chain";
		ASSERT_EQ(0, mkdirat(fd, name.c_str(), 0755));
		int below = openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY);
		close(fd);
		fd = below;
	}
	int file = openat(fd, "bottom", O_WRONLY | O_CREAT, 0644);
	ASSERT_EQ(6, write(file, "bottom", 6));
	close(file);
	close(fd);
}

// The file at the bottom of a chain made by MakeChain, read by descriptors.
std::string ChainBottom(const std::string& root, int depth)
{
	int fd = open(root.c_str(), O_RDONLY | O_DIRECTORY);
	// Stops descending as soon as one openat fails, leaving an empty result instead of reading
	// from a bad descriptor.
	for (int level = 0; level < depth && fd >= 0; level++) {
		std::string name = "level " + std::to_string(level) + " of a long chain";
		int below = openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY);
		close(fd);
		fd = below;
	}
	char data[16] = {};
	int file = fd < 0 ? -1 : openat(fd, "bottom", O_RDONLY);
	ssize_t length = file < 0 ? 0 : read(file, data, sizeof(data));
	close(file);
	close(fd);
	return std::string(data, std::max<ssize_t>(length, 0));
}

// Caps the descriptors the process may open for a scope.
class DescriptorLimit {
public:
	// Lowers only the soft limit, and the destructor restores the saved limits when the scope
	// ends.
	explicit DescriptorLimit(rlim_t limit)
	{
		getrlimit(RLIMIT_NOFILE, &fSaved);
		struct rlimit capped = fSaved;
		capped.rlim_cur = limit;
		setrlimit(RLIMIT_NOFILE, &capped);
	}
	~DescriptorLimit() { setrlimit(RLIMIT_NOFILE, &fSaved); }

private:
	struct rlimit fSaved;
};

}

TEST(FileWalksTest, ACopyKeepsModesTimesOwnersHolesAndEveryAttribute)
{
	Scratch scratch;
	std::string from = scratch.Folder("from/private");
	chmod(from.c_str(), 0700);
	Write(scratch / "from/key", "secret", 0600);
	Write(scratch / "from/read only", "fixed", 0444);
	Write(scratch / "from/program", "#!/bin/sh\n", 04755);
	Write(from + "/inside", "inner", 0640);
	// 64 MiB holding 8 KiB of data.
	Write(scratch / "from/sparse", "");
	int sparse = open((scratch / "from/sparse").c_str(), O_WRONLY);
	// 8 KiB written at the 32 MiB offset, then extended to 64 MiB, leaves holes on both sides of
	// the data.
	ASSERT_EQ(8192, pwrite(sparse, std::string(8192, 's').data(), 8192, 32 << 20));
	ASSERT_EQ(0, ftruncate(sparse, 64 << 20));
	close(sparse);
	// "user." plus 250 letters makes a 255-byte name, the longest extended-attribute name Linux
	// allows.
	std::string longName = "user." + std::string(250, 'n');
	ASSERT_EQ(0, setxattr((scratch / "from/key").c_str(), longName.c_str(), "v", 1, 0));
	ASSERT_EQ(0, symlink("key", (scratch / "from/to key").c_str()));
	bool asRoot = geteuid() == 0;
	// Only root can give a file another owner, so the ownership checks run only as root.
	if (asRoot) {
		ASSERT_EQ(0, chown((scratch / "from/key").c_str(), 1234, 5678));
	}
	for (const char* name : { "from/private/inside", "from/private", "from/key", "from/read only",
			"from/program", "from/sparse", "from/to key", "from" }) {
		Age(scratch / name);
	}

	Recorder recorder;
	EXPECT_EQ(B_OK, CopyTree(scratch / "from", scratch / "to", recorder));
	EXPECT_TRUE(recorder.failures.empty()) << recorder.failures[0];
	for (const char* name : { "", "/private", "/private/inside", "/key", "/read only",
			"/to key", "/sparse" }) {
		struct stat original = Stat(scratch / "from" + name);
		struct stat copy = Stat(scratch / "to" + name);
		EXPECT_EQ(original.st_mode, copy.st_mode) << name;
		EXPECT_EQ(original.st_mtim.tv_sec, copy.st_mtim.tv_sec) << name;
		EXPECT_EQ(original.st_mtim.tv_nsec, copy.st_mtim.tv_nsec) << name;
	}
	// Never setuid: a copy is not the program its owner vouched for.
	EXPECT_EQ(S_IFREG | 0755u, Stat(scratch / "to/program").st_mode);
	EXPECT_EQ("inner", Contents(scratch / "to/private/inside"));
	EXPECT_EQ(64 << 20, Stat(scratch / "to/sparse").st_size);
	// Fewer than 1 MiB of allocated blocks for a 64 MiB size shows the holes were kept rather than
	// written as zeros.
	EXPECT_LT(Stat(scratch / "to/sparse").st_blocks * 512, 1 << 20);
	EXPECT_EQ(Contents(scratch / "from/sparse"), Contents(scratch / "to/sparse"));
	char value[4] = {};
	EXPECT_EQ(1, getxattr((scratch / "to/key").c_str(), longName.c_str(), value, sizeof(value)));
	if (asRoot) {
		EXPECT_EQ(1234u, Stat(scratch / "to/key").st_uid);
		EXPECT_EQ(5678u, Stat(scratch / "to/key").st_gid);
	}
}

TEST(FileWalksTest, LinksIntoTheCopiedFolderLeadIntoTheCopyAndOthersToTheirTargets)
{
	Scratch scratch;
	std::string from = scratch.Folder("from/v2");
	scratch.Folder("from/sub");
	Write(scratch / "outside", "out");
	Write(from + "/file", "v2");
	ASSERT_EQ(0, symlink("v2", (scratch / "from/current").c_str()));
	ASSERT_EQ(0, symlink((from + "/file").c_str(), (scratch / "from/absolute").c_str()));
	ASSERT_EQ(0, symlink("../v2/file", (scratch / "from/sub/up").c_str()));
	ASSERT_EQ(0, symlink("../../from/v2", (scratch / "from/sub/around").c_str()));
	ASSERT_EQ(0, symlink("../outside", (scratch / "from/out").c_str()));

	Recorder recorder;
	EXPECT_EQ(B_OK, CopyTree(scratch / "from", scratch / "to", recorder));
	EXPECT_EQ("v2", Link(scratch / "to/current"));
	// An absolute link into the source is rewritten to point into the copy.
	EXPECT_EQ(scratch / "to/v2/file", Link(scratch / "to/absolute"));
	EXPECT_EQ("../v2/file", Link(scratch / "to/sub/up"));
	// Written to climb out of the folder and back in: made to stay inside.
	EXPECT_EQ("../v2", Link(scratch / "to/sub/around"));
	// A relative link out of the source would break from its new place, so the copy holds its
	// absolute target.
	EXPECT_EQ(scratch / "outside", Link(scratch / "to/out"));
}

TEST(FileWalksTest, ChainsDeeperThanAnyPathAreCountedCopiedAndEmptiedWithFewDescriptors)
{
	const int depth = 600;
	Scratch scratch;
	std::string from = scratch.Folder("from");
	MakeChain(from, depth);
	Recorder recorder;
	{
		// 64 descriptors against 600 levels requires the walks not to hold one descriptor per
		// level.
		DescriptorLimit limit(64);
		// 600 folders plus the file at the bottom make depth + 1 entries.
		EXPECT_EQ(uint64(depth + 1),
			BPrivate::count_entries(BDirectory(from.c_str()), false, recorder));
		EXPECT_EQ(B_OK, CopyTree(from, scratch / "to", recorder));
	}
	EXPECT_EQ("bottom", ChainBottom(scratch / "to", depth));
	// The count and the copy together start depth + 1 items.
	EXPECT_EQ(depth + 1, recorder.items);
	{
		DescriptorLimit limit(64);
		for (const char* side : { "from", "to" })
			EXPECT_EQ(B_OK, BPrivate::empty_folder(BDirectory((scratch / side).c_str()), recorder));
	}
	EXPECT_TRUE(recorder.failures.empty()) << recorder.failures[0];
	EXPECT_TRUE(std::filesystem::is_empty(from));
	EXPECT_TRUE(std::filesystem::is_empty(scratch / "to"));
}

TEST(FileWalksTest, AFileStopsBetweenChunksAndOnlyACompleteCopyTakesItsName)
{
	Scratch scratch;
	std::string into = scratch.Folder("into");
	Write(scratch / "big", std::string(8 << 20, 'b'));
	Write(into + "/taken", "mine");
	BEntry big((scratch / "big").c_str());

	Recorder stopped;
	// A limit of 0 cancels after the first chunk, and the advance of exactly 1 MiB shows the chunk
	// size.
	stopped.cancelAfter = 0;
	EXPECT_EQ(B_CANCELED, BPrivate::copy_file(big, BDirectory(into.c_str()), "big", stopped));
	EXPECT_EQ(1 << 20, stopped.advanced);

	Recorder clash;
	// A clash leaves the existing file unchanged.
	EXPECT_EQ(B_FILE_EXISTS, BPrivate::copy_file(big, BDirectory(into.c_str()), "taken", clash));
	EXPECT_EQ("mine", Contents(into + "/taken"));
	// Neither left anything behind, under any name.
	EXPECT_EQ(1, std::distance(std::filesystem::directory_iterator(into), {}));

	Recorder whole;
	EXPECT_EQ(B_OK, BPrivate::copy_file(big, BDirectory(into.c_str()), "big", whole));
	// A complete copy reports all 8 MiB and keeps the 0644 mode.
	EXPECT_EQ(8 << 20, whole.advanced);
	EXPECT_EQ(S_IFREG | 0644u, Stat(into + "/big").st_mode);
}

TEST(FileWalksTest, EmptyingNeverEntersAMountedVolume)
{
	if (geteuid() != 0)
		GTEST_SKIP() << "mounting needs root";
	Scratch scratch;
	std::string usb = scratch.Folder("trash/holder/usb");
	std::string bound = scratch.Folder("trash/bound");
	std::string elsewhere = scratch.Folder("elsewhere");
	// A 64 KiB tmpfs mounted inside the folder being emptied.
	ASSERT_EQ(0, mount("tmpfs", usb.c_str(), "tmpfs", 0, "size=64k"));
	// A bind mount of the same file system is another volume all the same.
	ASSERT_EQ(0, mount(elsewhere.c_str(), bound.c_str(), nullptr, MS_BIND, nullptr));
	Write(usb + "/photo", "kept");
	Write(elsewhere + "/note", "kept");
	Write(scratch / "trash/holder/gone", "");

	Recorder recorder;
	EXPECT_EQ(B_OK, BPrivate::empty_folder(BDirectory((scratch / "trash").c_str()), recorder));
	EXPECT_EQ("kept", Contents(usb + "/photo"));
	EXPECT_EQ("kept", Contents(elsewhere + "/note"));
	// Ordinary files beside a mount are still removed. Each mount is reported as a cross-device
	// failure, with its path relative to the emptied folder.
	EXPECT_FALSE(Exists(scratch / "trash/holder/gone"));
	std::sort(recorder.failures.begin(), recorder.failures.end());
	EXPECT_EQ(std::vector<std::string>({ "bound: Cross-device link",
		"holder/usb: Cross-device link" }), recorder.failures);
	// Detaching the mounts lets Scratch remove the tree afterwards.
	umount2(usb.c_str(), MNT_DETACH);
	umount2(bound.c_str(), MNT_DETACH);
}
