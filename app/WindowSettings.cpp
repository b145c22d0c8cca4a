/*
 * Keeps the main window's frame, splitter position and View menu choice between runs as a small
 * text file of "name numbers" lines in a settings subfolder. Reading looks for the folder without
 * making it, and gives up on a missing, oversized or unreadable file. It parses the text into a
 * Kept whose fields each replace the caller's value only when their line was present. A single bad
 * line discards the whole file, leaving every value as it was. Writing makes the folder if needed,
 * formats all three values into one buffer, writes them to a side file and renames that over the
 * real name.
 */
#include "app/WindowSettings.h"

#include <Directory.h>
#include <Entry.h>
#include <File.h>
#include <FindDirectory.h>
#include <Path.h>

#include <cmath>
#include <cstdio>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

const char* const kFolder = "varnel";
const char* const kName = "window";
const char* const kNewName = "window.new";
// Larger files are not ours.
const off_t kMaximumSize = 4096;

// The settings folder's path, made when create; empty when there is none.
std::string Folder(bool create)
{
	BPath path;
	if (find_directory(B_USER_SETTINGS_DIRECTORY, &path, create) != B_OK
		|| path.Append(kFolder) != B_OK)
		return std::string();
	if (create && create_directory(path.Path(), 0755) != B_OK)
		return std::string();
	return path.Path();
}

void Warn(const std::string& path, const char* problem)
{
	fprintf(stderr, "varnel: %s: %s; the window takes its usual place\n", path.c_str(),
		problem);
}

// What the file keeps; each only when its line was there.
struct Kept {
	std::optional<BRect> frame;
	std::optional<float> splitter;
	std::optional<GvViewChoice> choice;
};

// True only for whole numbers from 0 to most. With most 1, the value 1 passes, while 0.5 and -1
// fail, and NaN fails every comparison.
bool IsWhole(float number, int32 most)
{
	return number >= 0 && number <= most && number == std::floor(number);
}

// What text keeps; false when a line is no name followed by numbers, the
// frame is no rectangle of a window, the splitter no place in one or the
// view no choice the View menu offers.
bool Parse(const std::string& text, Kept* kept)
{
	std::istringstream lines(text);
	std::string line;
	while (std::getline(lines, line)) {
		std::istringstream words(line);
		std::string name;
		// Blank lines and lines whose first word starts with '#' are passed over. Here name cannot
		// be empty, since the extraction succeeded.
		if (!(words >> name) || name[0] == '#')
			continue;
		std::vector<float> numbers;
		float number;
		while (words >> number)
			numbers.push_back(number);
		// The number loop stops at the first word that is not a number. For "frame 1 2 x", the
		// stream stops at x before its end, so the whole file is rejected; this includes lines
		// whose name is unknown.
		if (!words.eof())
			return false;
		if (name == "splitter") {
			if (numbers.size() != 1 || !(numbers[0] >= 0 && numbers[0] <= 32768))
				return false;
			kept->splitter = numbers[0];
		} else if (name == "view") {
			// The order must be a whole number from 0 to GV_ORDER_DATE, and each flag must be 0 or
			// 1. For example, "view 1 0 1 0" gives order 1 with only foldersFirst set.
			if (numbers.size() != 4 || !IsWhole(numbers[0], GV_ORDER_DATE)
				|| !IsWhole(numbers[1], 1) || !IsWhole(numbers[2], 1) || !IsWhole(numbers[3], 1))
				return false;
			kept->choice = GvViewChoice{ int32(numbers[0]), numbers[1] == 1, numbers[2] == 1,
				numbers[3] == 1 };
		} else if (name == "frame") {
			if (numbers.size() != 4)
				return false;
			BRect frame(numbers[0], numbers[1], numbers[2], numbers[3]);
			// Written as a negated conjunction so that NaN fails it too. For "frame 10 20 409
			// 319", the width is 399 and the height is 299, so it is accepted.
			if (!(frame.Width() >= 1 && frame.Height() >= 1 && frame.Width() <= 32768
					&& frame.Height() <= 32768 && std::abs(frame.left) <= 32768
					&& std::abs(frame.top) <= 32768))
				return false;
			kept->frame = frame;
		}
	}
	return true;
}

}

void ReadWindowSettings(BRect* frame, float* splitter, GvViewChoice* choice)
{
	std::string folder = Folder(false);
	if (folder.empty())
		return;
	std::string path = folder + "/" + kName;
	BFile file(path.c_str(), B_READ_ONLY);
	// A missing file is the ordinary first run, so no warning is given.
	if (file.InitCheck() == B_ENTRY_NOT_FOUND)
		return;
	off_t size = 0;
	if (file.InitCheck() != B_OK || file.GetSize(&size) != B_OK) {
		Warn(path, "cannot be read");
		return;
	}
	if (size > kMaximumSize) {
		Warn(path, "is too large to be the window's settings");
		return;
	}
	std::string text(size_t(size), '\0');
	// The whole file is read at once, and a short read counts as a failure.
	if (file.Read(text.data(), text.size()) != ssize_t(text.size())) {
		Warn(path, "cannot be read");
		return;
	}
	Kept kept;
	if (!Parse(text, &kept)) {
		Warn(path, "is not in the window settings' form");
		return;
	}
	*frame = kept.frame.value_or(*frame);
	*splitter = kept.splitter.value_or(*splitter);
	*choice = kept.choice.value_or(*choice);
}

void WriteWindowSettings(BRect frame, float splitter, const GvViewChoice& choice)
{
	std::string folder = Folder(true);
	if (folder.empty()) {
		fprintf(stderr, "varnel: no settings folder: the window's place is not kept\n");
		return;
	}
	char text[256];
	// Writes the fields in the form Parse expects, with %g numbers and the flags written as 0 or
	// 1.
	int length = snprintf(text, sizeof(text), "# Varnel's window, kept between runs\n"
		"frame %g %g %g %g\nsplitter %g\n"
		"# view: order (0 disk, 1 name, 2 size, 3 kind, 4 date), descending, folders "
		"first, hidden files shown\nview %d %d %d %d\n", frame.left, frame.top, frame.right,
		frame.bottom, splitter, int(choice.order), int(choice.descending),
		int(choice.foldersFirst), int(choice.showHidden));
	std::string newPath = folder + "/" + kNewName;
	BFile file(newPath.c_str(), B_WRITE_ONLY | B_CREATE_FILE | B_ERASE_FILE);
	BEntry entry(newPath.c_str());
	// Thanks to short-circuiting, the rename happens only after the whole text is written. The
	// rename puts the new file in place of kName in the same folder.
	if (file.InitCheck() != B_OK || file.Write(text, size_t(length)) != length
		|| entry.Rename(kName, true) != B_OK) {
		fprintf(stderr, "varnel: %s: cannot be written: the window's place is not kept\n",
			newPath.c_str());
		// Deletes the side file so that a partial one is not left behind.
		entry.Remove();
	}
}
