#ifndef WINDOW_SETTINGS_H
#define WINDOW_SETTINGS_H

#include <Rect.h>

#include "panes/ViewChoice.h"

// The main window's place and the View menu's choice between runs, in the
// small text file "window" of the program's settings folder: lines of a
// name and its numbers, names this version does not know skipped, so that
// later ones can add theirs.

// The window's frame, its splitter (GvWindow::Splitter) and the View
// menu's choice, each left as it is when none was kept; a file that cannot
// be read or makes no sense is ignored with a warning on stderr.
void ReadWindowSettings(BRect* frame, float* splitter, GvViewChoice* choice);

// Replaces the file as a whole, so that a crash leaves the old one or the
// new one; a failure is told on stderr.
void WriteWindowSettings(BRect frame, float splitter, const GvViewChoice& choice);

#endif
