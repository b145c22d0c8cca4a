#include "app/WindowSettings.h"

#include <Directory.h>
#include <Entry.h>
#include <File.h>
#include <FindDirectory.h>
#include <Path.h>

#include <cmath>
#include <cstdio>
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

// What text keeps; false when a line is no name followed by numbers, the
// frame is no rectangle of a window or the splitter no place in one.
bool Parse(const std::string& text, BRect* frame, bool* frameFound, float* splitter,
	bool* splitterFound)
{
	std::istringstream lines(text);
	std::string line;
	while (std::getline(lines, line)) {
		std::istringstream words(line);
		std::string name;
		if (!(words >> name) || name[0] == '#')
			continue;
		std::vector<float> numbers;
		float number;
		while (words >> number)
			numbers.push_back(number);
		if (!words.eof())
			return false;
		if (name == "splitter") {
			if (numbers.size() != 1 || !(numbers[0] >= 0 && numbers[0] <= 32768))
				return false;
			*splitter = numbers[0];
			*splitterFound = true;
			continue;
		}
		if (name != "frame")
			continue;
		if (numbers.size() != 4)
			return false;
		*frame = BRect(numbers[0], numbers[1], numbers[2], numbers[3]);
		if (!(frame->Width() >= 1 && frame->Height() >= 1 && frame->Width() <= 32768
				&& frame->Height() <= 32768 && std::abs(frame->left) <= 32768
				&& std::abs(frame->top) <= 32768))
			return false;
		*frameFound = true;
	}
	return true;
}

}

void ReadWindowSettings(BRect* frame, float* splitter)
{
	std::string folder = Folder(false);
	if (folder.empty())
		return;
	std::string path = folder + "/" + kName;
	BFile file(path.c_str(), B_READ_ONLY);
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
	if (file.Read(text.data(), text.size()) != ssize_t(text.size())) {
		Warn(path, "cannot be read");
		return;
	}
	BRect keptFrame;
	float keptSplitter = 0;
	bool frameFound = false;
	bool splitterFound = false;
	if (!Parse(text, &keptFrame, &frameFound, &keptSplitter, &splitterFound)) {
		Warn(path, "is not in the window settings' form");
		return;
	}
	if (frameFound)
		*frame = keptFrame;
	if (splitterFound)
		*splitter = keptSplitter;
}

void WriteWindowSettings(BRect frame, float splitter)
{
	std::string folder = Folder(true);
	if (folder.empty()) {
		fprintf(stderr, "varnel: no settings folder: the window's place is not kept\n");
		return;
	}
	char text[192];
	int length = snprintf(text, sizeof(text), "# Varnel's window, kept between runs\n"
		"frame %g %g %g %g\nsplitter %g\n", frame.left, frame.top, frame.right, frame.bottom,
		splitter);
	std::string newPath = folder + "/" + kNewName;
	BFile file(newPath.c_str(), B_WRITE_ONLY | B_CREATE_FILE | B_ERASE_FILE);
	BEntry entry(newPath.c_str());
	if (file.InitCheck() != B_OK || file.Write(text, size_t(length)) != length
		|| entry.Rename(kName, true) != B_OK) {
		fprintf(stderr, "varnel: %s: cannot be written: the window's place is not kept\n",
			newPath.c_str());
		entry.Remove();
	}
}
