#ifndef COMMAND_LINE_H
#define COMMAND_LINE_H

#include <Entry.h>

// What varnel's arguments ask for. Help, the version and every mistake are
// printed here; a folder that cannot be shown is refused before any window
// opens.
enum {
	GV_COMMAND_LINE_START = -1,
	GV_EXIT_DONE = 0,
	GV_EXIT_BAD_FOLDER = 1,
	GV_EXIT_USAGE = 2
};

// GV_COMMAND_LINE_START when the program is to start, with *folder set to
// the folder to show first and *hasFolder telling whether one was given;
// otherwise the status to exit with.
int ReadCommandLine(int argc, char** argv, entry_ref* folder, bool* hasFolder);

#endif
