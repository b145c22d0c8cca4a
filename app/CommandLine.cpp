/*
 * Reads the program's arguments before any window opens. ReadCommandLine walks them in order: it
 * prints help, the version or the panes' geometry and asks to exit, refuses unknown options and a
 * second folder, and passes the one path to CheckFolder. CheckFolder makes sure the folder exists,
 * opens and lies on a volume the tree shows. It reports the first failure on stderr and turns the
 * outcome into a start or exit code. Every path printed goes through Printable first.
 */
#include "app/CommandLine.h"

#include <cstdio>
#include <cstring>
#include <string>

#include <Directory.h>
#include <Volume.h>
#include <VolumeRoster.h>

#include "app/GvWindow.h"

namespace {

const char* const kUsage =
	"Usage: varnel [FOLDER]\n"
	"A two-pane file manager: the folder tree on the left, the selected\n"
	"folder's files on the right.\n"
	"\n"
	"  FOLDER         show this folder first, opened in the tree\n"
	"  -h, --help     print this help and exit\n"
	"  --version      print the version and exit\n"
	"  --print-geometry\n"
	"                 print where the panes' rows lie, for test scripts\n"
	"\n"
	"Environment:\n"
	"  VARNEL_SCALE=N draw everything N times larger (1 to 4); by default\n"
	"                 the desktop's GDK_SCALE or Xft.dpi decides\n";

// Bytes that would upset a terminal, or are not UTF-8, as \xNN: names on
// Linux are any bytes but '/' and NUL.
std::string Printable(const char* path)
{
	std::string text;
	const unsigned char* byte = reinterpret_cast<const unsigned char*>(path);
	while (*byte != '\0') {
		// The length a UTF-8 lead byte announces: 1 for ASCII, 2 to 4 for 110xxxxx, 1110xxxx and
		// 11110xxx, and 0 for a stray continuation byte or anything from 0xf8 up.
		int length = *byte < 0x80 ? 1 : (*byte & 0xe0) == 0xc0 ? 2
			: (*byte & 0xf0) == 0xe0 ? 3 : (*byte & 0xf8) == 0xf0 ? 4 : 0;
		// Each announced continuation byte must be 10xxxxxx. A NUL fails the test and sets length
		// to 0, which also ends this loop, so the scan never reads past the string's end.
		for (int i = 1; i < length; i++) {
			if ((byte[i] & 0xc0) != 0x80)
				length = 0;
		}
		// A broken sequence escapes only its first byte and the scan resumes at the next, so 0xc3
		// then 'A' prints as \xc3A; a tab prints as \x09.
		if (length == 0 || (length == 1 && (*byte < 0x20 || *byte == 0x7f))) {
			char escaped[5];
			snprintf(escaped, sizeof(escaped), "\\x%02x", *byte);
			text += escaped;
			byte++;
			continue;
		}
		text.append(reinterpret_cast<const char*>(byte), length);
		byte += length;
	}
	return text;
}

// The tree shows the boot volume and the persistent ones.
bool VolumeShown(dev_t device)
{
	BVolume volume(device);
	BVolume boot;
	return volume.InitCheck() == B_OK && (volume.IsPersistent()
		|| (BVolumeRoster().GetBootVolume(&boot) == B_OK && boot == volume));
}

// Returns GV_COMMAND_LINE_START or GV_EXIT_BAD_FOLDER; *folder is filled once GetRef succeeds,
// even if a later check fails.
int CheckFolder(const char* path, entry_ref* folder)
{
	BEntry entry(path, true);
	status_t status = entry.InitCheck();
	if (status == B_OK && !entry.Exists())
		status = B_ENTRY_NOT_FOUND;
	if (status == B_OK)
		status = entry.GetRef(folder);
	BDirectory directory;
	if (status == B_OK)
		status = directory.SetTo(folder);
	struct stat st;
	if (status == B_OK)
		status = directory.GetStat(&st);

	std::string shown = Printable(path);
	if (status == B_ENTRY_NOT_FOUND)
		fprintf(stderr, "varnel: %s: no such folder\n", shown.c_str());
	else if (status == B_NOT_A_DIRECTORY)
		fprintf(stderr, "varnel: %s: not a folder\n", shown.c_str());
	else if (status == B_PERMISSION_DENIED)
		fprintf(stderr, "varnel: %s: this folder cannot be read (permission denied)\n",
			shown.c_str());
	else if (status != B_OK)
		fprintf(stderr, "varnel: %s: cannot open this folder (%s)\n", shown.c_str(),
			strerror_b(status));
	else if (!VolumeShown(st.st_dev)) {
		fprintf(stderr, "varnel: %s: on a volume that is not a real file system "
			"(such as tmpfs or proc), which Varnel does not show\n", shown.c_str());
		status = B_BAD_VALUE;
	}
	return status == B_OK ? GV_COMMAND_LINE_START : GV_EXIT_BAD_FOLDER;
}

}

int ReadCommandLine(int argc, char** argv, entry_ref* folder, bool* hasFolder)
{
	*hasFolder = false;
	const char* path = NULL;
	bool options = true;
	// Arguments are taken in order, so help, version or geometry ends the run before any later
	// mistake is seen. After "--" every argument, even one starting with '-', counts as the
	// folder, and a lone "-" always does.
	for (int i = 1; i < argc; i++) {
		const char* argument = argv[i];
		if (options && strcmp(argument, "--") == 0)
			options = false;
		else if (options && (strcmp(argument, "--help") == 0 || strcmp(argument, "-h") == 0)) {
			fputs(kUsage, stdout);
			return GV_EXIT_DONE;
		} else if (options && strcmp(argument, "--print-geometry") == 0) {
			GvWindow::PrintGeometry();
			return GV_EXIT_DONE;
		} else if (options && strcmp(argument, "--version") == 0) {
			printf("Varnel %s\n", VARNEL_VERSION);
			return GV_EXIT_DONE;
		} else if (options && argument[0] == '-' && argument[1] != '\0') {
			fprintf(stderr, "varnel: unknown option %s\nTry 'varnel --help'.\n",
				Printable(argument).c_str());
			return GV_EXIT_USAGE;
		} else if (path != NULL) {
			fprintf(stderr, "varnel: one folder at most\nTry 'varnel --help'.\n");
			return GV_EXIT_USAGE;
		} else
			path = argument;
	}
	if (path == NULL)
		return GV_COMMAND_LINE_START;
	*hasFolder = true;
	return CheckFolder(path, folder);
}
