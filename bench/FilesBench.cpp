// Showing a folder in the file list, from the folder-shown message to the
// drawn pane, beside the floor measured in the same run: a plain loop that
// reads the folder and lstats every entry, and the same folder sorted by
// name. Then the heap one row costs and the down arrow on the last of the
// rows. Prints the numbers; not a test.

#include <dirent.h>
#include <fcntl.h>
#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <Application.h>
#include <Entry.h>
#include <InterfaceDefs.h>
#include <Message.h>
#include <Window.h>

#include "files/GvFilesView.h"
#include "panes/Commands.h"
#include "panes/GvScrollView.h"

namespace {

const int kRuns = 5;

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point start)
{
	return std::chrono::duration<double>(Clock::now() - start).count();
}

size_t HeapInUse()
{
	struct mallinfo2 info = mallinfo2();
	return info.uordblks + info.hblkhd;
}

void MakeEmptyFiles(const std::string& folder, int count)
{
	std::filesystem::create_directories(folder);
	for (int i = 0; i < count; i++)
		close(open((folder + "/file" + std::to_string(i)).c_str(), O_CREAT | O_WRONLY, 0644));
}

// Text, images, sources, documents, archives, files named for nothing and
// folders, in turn.
void MakeMixedFiles(const std::string& folder, int count)
{
	static const char* const kSuffixes[] = { ".txt", ".png", ".c", ".html", ".pdf", ".tar.gz",
		".mp3", "", ".odt", "/" };
	std::filesystem::create_directories(folder);
	for (int i = 0; i < count; i++) {
		const char* suffix = kSuffixes[i % std::size(kSuffixes)];
		std::string path = folder + "/item" + std::to_string(i) + suffix;
		if (std::strcmp(suffix, "/") == 0)
			std::filesystem::create_directory(path);
		else
			std::ofstream(path) << (*suffix == '\0' ? "#!/bin/sh\necho plain\n" : "content");
	}
}

// The least any listing must do: read the folder and lstat each entry,
// keeping its name and size, and read the first 4 KiB of each file whose
// name has no suffix to tell its type by.
struct FloorEntry {
	std::string name;
	off_t size;
};

double Floor(const std::string& folder, std::vector<FloorEntry>* entries)
{
	entries->clear();
	Clock::time_point start = Clock::now();
	DIR* dir = opendir(folder.c_str());
	while (dirent* entry = readdir(dir)) {
		if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
			continue;
		struct stat st;
		if (fstatat(dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0)
			continue;
		if (S_ISREG(st.st_mode) && st.st_size > 0 && std::strchr(entry->d_name, '.') == nullptr) {
			char head[4096];
			int fd = openat(dirfd(dir), entry->d_name, O_RDONLY | O_CLOEXEC);
			if (fd >= 0) {
				if (read(fd, head, sizeof(head)) < 0)
					std::perror(entry->d_name);
				close(fd);
			}
		}
		entries->push_back({ entry->d_name, st.st_size });
	}
	closedir(dir);
	return Seconds(start);
}

double Show(BWindow* window, GvFilesView* files, const entry_ref* ref)
{
	BMessage shown(GV_REFRESH);
	shown.AddRef(GV_PARENT_REF, ref);
	shown.AddBool(GV_READ_ONLY, false);
	shown.AddBool(GV_VOLUME, false);
	shown.AddInt32(GV_DEVICE, ref->device);
	window->Lock();
	Clock::time_point start = Clock::now();
	files->MessageReceived(&shown);
	double seconds = Seconds(start);
	window->Unlock();
	return seconds;
}

void Measure(BWindow* window, GvFilesView* files, const std::string& folder, int count,
	const char* what)
{
	entry_ref ref;
	if (get_ref_for_path(folder.c_str(), &ref) != B_OK) {
		std::fprintf(stderr, "no ref for %s\n", folder.c_str());
		return;
	}
	std::vector<FloorEntry> entries;
	double floor = 1e9;
	double list = 1e9;
	for (int run = 0; run < kRuns; run++) {
		floor = std::min(floor, Floor(folder, &entries));
		list = std::min(list, Show(window, files, &ref));
	}
	if (files->lastIndex + 1 != count || int(entries.size()) != count)
		std::fprintf(stderr, "listed %d rows, floor %zu entries\n", int(files->lastIndex + 1),
			entries.size());
	std::printf("show %d %s: %.1f ms, floor %.1f ms, ratio %.2f (best of %d)\n", count, what,
		list * 1e3, floor * 1e3, list / floor, kRuns);

	// The heap the rows hold, against the floor's own list of entries.
	size_t before = HeapInUse();
	window->Lock();
	files->RemoveAll();
	window->Unlock();
	size_t rowsBytes = before - HeapInUse();
	before = HeapInUse();
	entries.clear();
	entries.shrink_to_fit();
	size_t floorBytes = before - HeapInUse();
	std::printf("  heap a row: %.0f bytes, the floor's entry %.0f bytes\n",
		double(rowsBytes) / count, double(floorBytes) / count);
}

// How long a file another program makes in the folder shown takes to get
// its row, against the time the list is allowed for it.
void MeasureFollowing(BWindow* window, GvFilesView* files, const std::string& folder)
{
	const double kAllowed = 0.3;
	MakeEmptyFiles(folder, 1000);
	entry_ref ref;
	get_ref_for_path(folder.c_str(), &ref);
	Show(window, files, &ref);
	std::vector<double> delays;
	for (int run = 0; run < kRuns; run++) {
		// After the list is done with the last change.
		usleep(500000);
		window->Lock();
		int32 before = files->lastIndex;
		window->Unlock();
		Clock::time_point start = Clock::now();
		close(open((folder + "/new" + std::to_string(run)).c_str(), O_CREAT | O_WRONLY, 0644));
		int32 now = before;
		while (now == before && Seconds(start) < 10) {
			usleep(500);
			window->Lock();
			now = files->lastIndex;
			window->Unlock();
		}
		delays.push_back(Seconds(start));
	}
	std::sort(delays.begin(), delays.end());
	double median = delays[delays.size() / 2];
	std::printf("a file made elsewhere shows in a folder of 1000: %.1f ms, allowed %.1f ms, "
		"ratio %.2f (median of %d)\n", median * 1e3, kAllowed * 1e3, median / kAllowed, kRuns);
}

}

int main()
{
	setenv("VARNEL_BACKEND", "headless", 0);
	char pattern[] = "/tmp/varnel-bench-XXXXXX";
	if (mkdtemp(pattern) == nullptr)
		return 1;
	const int kEmpty = 100000;
	const int kMixed = 10000;
	std::string empty = std::string(pattern) + "/empty";
	std::string mixed = std::string(pattern) + "/mixed";
	MakeEmptyFiles(empty, kEmpty);
	MakeMixedFiles(mixed, kMixed);

	{
		BApplication app("application/x-vnd.Quillmoor.Varnel-bench");
		BWindow* window = new BWindow(BRect(100, 100, 549, 515), "bench", B_TITLED_WINDOW, 0);
		GvFilesView* files = new GvFilesView(BRect(0, 0, 433, 399), "files");
		window->AddChild(new GvScrollView("Files", files, B_FOLLOW_ALL));
		window->Show();

		Measure(window, files, mixed, kMixed, "files of mixed types");
		Measure(window, files, empty, kEmpty, "empty files");
		GvViewChoice byName;
		byName.order = GV_ORDER_NAME;
		window->Lock();
		files->SetViewChoice(byName);
		window->Unlock();
		Measure(window, files, empty, kEmpty, "empty files sorted by name");
		MeasureFollowing(window, files, std::string(pattern) + "/followed");

		// The down arrow on the last row wraps to the first, at the top.
		entry_ref ref;
		get_ref_for_path(empty.c_str(), &ref);
		Show(window, files, &ref);
		const char down[] = { B_DOWN_ARROW, 0 };
		std::vector<double> times;
		window->Lock();
		for (int i = 0; i < 101; i++) {
			files->Select(files->lastIndex);
			Clock::time_point start = Clock::now();
			files->KeyDown(down, 1);
			times.push_back(Seconds(start));
		}
		window->Unlock();
		std::sort(times.begin(), times.end());
		std::printf("down arrow on the last of %d rows: %.1f us (median of %zu)\n", kEmpty,
			times[times.size() / 2] * 1e6, times.size());

		window->Lock();
		window->Quit();
	}
	std::error_code ignored;
	std::filesystem::remove_all(pattern, ignored);
	return 0;
}
