// The copy engine and Empty Trash beside the system's own tools on the same
// data, in one run: a tree of 20,000 small files in 2,000 folders against
// `cp -a` (which keeps modes, times and attributes, as the engine does), one
// 1 GiB file against `cp -a`, emptying a trash that holds the tree against
// `rm -rf` on a copy of it, and the same copy and emptying for a chain of
// folders 2,000 deep. The two sides of each pair take
// turns to go first, after a sync and a rest, and the best time of each
// counts. Naming some of them (tree, file, trash, chain) runs only those. Everything lies
// in a folder under $TMPDIR (else /tmp), which is also the home whose trash
// is emptied. Prints the times; not a test.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <Application.h>
#include <Directory.h>
#include <Entry.h>
#include <File.h>
#include <Path.h>

#include "ops/CopyWindow.h"

namespace {

const int kTopFolders = 200;
const int kSubfolders = 9;
const int kFilesPerFolder = 10;
const int kChainDepth = 2000;
const int kRuns = 3;
const int kRestSeconds = 5;

using Clock = std::chrono::steady_clock;

double Time(const std::function<void()>& action)
{
	sync();
	std::this_thread::sleep_for(std::chrono::seconds(kRestSeconds));
	Clock::time_point start = Clock::now();
	action();
	return std::chrono::duration<double>(Clock::now() - start).count();
}

void Run(const std::string& command)
{
	if (std::system(command.c_str()) != 0)
		std::fprintf(stderr, "failed: %s\n", command.c_str());
}

// 2,000 folders of ten files of 1 to 4 KiB each.
void MakeTree(const std::string& root)
{
	std::mt19937 random(7);
	std::string data(4096, 'x');
	for (char& c : data)
		c = char(random());
	auto fill = [&](const std::string& folder) {
		std::filesystem::create_directories(folder);
		for (int i = 0; i < kFilesPerFolder; i++) {
			std::ofstream(folder + "/file " + std::to_string(i), std::ios::binary)
				.write(data.data(), 1024 + random() % 3072);
		}
	};
	for (int top = 0; top < kTopFolders; top++) {
		std::string folder = root + "/folder " + std::to_string(top);
		fill(folder);
		for (int sub = 0; sub < kSubfolders; sub++)
			fill(folder + "/inner " + std::to_string(sub));
	}
}

// A chain of folders kChainDepth deep, each holding a small file and the
// next folder: made through descriptors, as its deepest paths are longer
// than any path the system takes.
void MakeChain(const std::string& root)
{
	std::filesystem::create_directory(root);
	int folder = open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
	for (int level = 0; level < kChainDepth && folder >= 0; level++) {
		int file = openat(folder, "f", O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
		if (file < 0 || write(file, "data", 4) != 4 || mkdirat(folder, "d", 0755) != 0)
			std::fprintf(stderr, "the chain stops at level %d\n", level);
		close(file);
		int next = openat(folder, "d", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
		close(folder);
		folder = next;
	}
	close(folder);
}

void MakeBigFile(const std::string& path)
{
	std::mt19937_64 random(11);
	std::vector<uint64_t> block(1 << 17);
	std::ofstream file(path, std::ios::binary);
	for (int i = 0; i < 1024; i++) {
		for (uint64_t& word : block)
			word = random();
		file.write(reinterpret_cast<const char*>(block.data()), 1 << 20);
	}
}

CopyWindow* NewProgress()
{
	return new CopyWindow(BRect(100, 100, 400, 160));
}

void Close(CopyWindow* progress)
{
	if (progress->Lock())
		progress->Quit();
}

void EngineTreeCopy(const std::string& from, const std::string& to)
{
	std::filesystem::create_directory(to);
	entry_ref source;
	entry_ref destination;
	get_ref_for_path(from.c_str(), &source);
	get_ref_for_path(to.c_str(), &destination);
	CopyWindow* progress = NewProgress();
	progress->RunTreeCopy(&source, &destination);
	Close(progress);
}

void EngineFileCopy(const std::string& from, const std::string& to)
{
	BPath source(from.c_str());
	BPath destination(to.c_str());
	BDirectory folder(std::filesystem::path(to).parent_path().c_str());
	CopyWindow* progress = NewProgress();
	progress->RunSingleCopy(&source, &folder, destination.Leaf());
	Close(progress);
}

void EngineEmptyTrash()
{
	CopyWindow* progress = NewProgress();
	progress->EmptyTrash();
	Close(progress);
}

// Best of kRuns for each side, the two taking turns to go first.
void Compare(const char* what, const std::function<double(int)>& ours,
	const std::function<double(int)>& theirs, const char* reference)
{
	double best = 1e9;
	double referenceBest = 1e9;
	for (int run = 0; run < kRuns; run++) {
		if (run % 2 == 0) {
			best = std::min(best, ours(run));
			referenceBest = std::min(referenceBest, theirs(run));
		} else {
			referenceBest = std::min(referenceBest, theirs(run));
			best = std::min(best, ours(run));
		}
	}
	std::printf("%s: %.3f s, %s %.3f s, ratio %.2f (best of %d, alternating)\n", what, best,
		reference, referenceBest, best / referenceBest, kRuns);
	std::fflush(stdout);
}

}

int main(int argc, char** argv)
{
	auto wanted = [&](const char* part) {
		if (argc < 2)
			return true;
		for (int i = 1; i < argc; i++) {
			if (std::string(argv[i]) == part)
				return true;
		}
		return false;
	};
	const char* temp = std::getenv("TMPDIR");
	std::string pattern = std::string(temp != nullptr && temp[0] == '/' ? temp : "/tmp")
		+ "/varnel-bench-XXXXXX";
	if (mkdtemp(pattern.data()) == nullptr)
		return 1;
	std::string root = pattern;
	std::string home = root + "/home";
	std::string trash = home + "/.local/share/Trash/files";
	std::filesystem::create_directories(trash);
	setenv("HOME", home.c_str(), 1);
	setenv("XDG_DATA_HOME", (home + "/.local/share").c_str(), 1);
	setenv("VARNEL_BACKEND", "headless", 0);
	std::string tree = root + "/tree";
	MakeTree(tree);
	std::string big = root + "/big";
	if (wanted("file"))
		MakeBigFile(big);

	{
		BApplication app("application/x-vnd.Quillmoor.Varnel-bench");
		auto target = [&](const char* side, int run) {
			return root + "/" + side + " " + std::to_string(run);
		};
		if (wanted("tree")) {
			Compare("copy 20,000 files in 2,000 folders",
				[&](int run) { return Time([&] { EngineTreeCopy(tree, target("ours", run)); }); },
				[&](int run) {
					return Time([&] { Run("cp -a '" + tree + "' '" + target("cp", run) + "'"); });
				},
				"cp -a");
		} else if (wanted("trash")) {
			for (int run = 0; run < kRuns; run++) {
				for (const char* side : { "ours", "cp" })
					Run("cp -r '" + tree + "' '" + target(side, run) + "'");
			}
		}

		auto fileCopy = [&](const std::function<void(const std::string&)>& copy) {
			std::string to = root + "/big copy";
			double seconds = Time([&] { copy(to); });
			std::filesystem::remove(to);
			return seconds;
		};
		if (wanted("file")) {
			Compare("copy one 1 GiB file",
				[&](int) { return fileCopy([&](const std::string& to) { EngineFileCopy(big, to); }); },
				[&](int) {
					return fileCopy([&](const std::string& to) { Run("cp -a '" + big + "' '" + to + "'"); });
				},
				"cp -a");
		}

		// The trees copied above are what gets deleted.
		auto emptyTrash = [&](const char* what, const std::string& ours, const std::string& theirs) {
			Compare(what,
				[&](int run) {
					std::filesystem::rename(target(ours.c_str(), run), trash + "/" + ours);
					return Time(EngineEmptyTrash);
				},
				[&](int run) {
					return Time([&] { Run("rm -rf '" + target(theirs.c_str(), run) + "'"); });
				},
				"rm -rf");
		};
		if (wanted("trash"))
			emptyTrash("empty a trash holding the tree", "ours", "cp");

		// Deep chains: the time must grow with the depth, not its square.
		if (wanted("chain")) {
			std::string chain = root + "/chain";
			MakeChain(chain);
			Compare("copy a 2,000-level folder chain",
				[&](int run) { return Time([&] { EngineTreeCopy(chain, target("chain ours", run)); }); },
				[&](int run) {
					return Time([&] { Run("cp -a '" + chain + "' '" + target("chain cp", run) + "'"); });
				},
				"cp -a");
			emptyTrash("empty a trash holding the chain", "chain ours", "chain cp");
		}
	}
	// Through rm, which goes by descriptors: the chains are deeper than any
	// path.
	Run("rm -rf '" + root + "'");
	return 0;
}
