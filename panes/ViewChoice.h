#ifndef GV_VIEW_CHOICE_H
#define GV_VIEW_CHOICE_H

#include <string>

#include <SupportDefs.h>

// The orders the View menu offers for the file list's rows; the tree takes
// up the order by name for the rows under each folder.
enum {
	GV_ORDER_DISK = 0,
	GV_ORDER_NAME = 1,
	GV_ORDER_SIZE = 2,
	GV_ORDER_KIND = 3,
	GV_ORDER_DATE = 4
};

// What the View menu chose: how the file list orders its rows, and whether
// the panes show the entries whose names begin with a dot. Kept between
// runs with the window's place.
struct GvViewChoice {
	int32 order = GV_ORDER_DISK;
	// These two mean nothing in disk order; folders that come first stay
	// first whichever way the rest goes.
	bool descending = false;
	bool foldersFirst = true;
	bool showHidden = true;

	bool Sorted() const { return order != GV_ORDER_DISK; }
	bool Shows(const char* name) const { return showHidden || name[0] != '.'; }
};

// Appends to key a key whose byte order is the natural order of names:
// letters without case, code point by code point, a run of digits by its
// value ("file2" before "file10"), then fewer leading zeros first, then the
// names' own bytes, so that two names only tie when they are the same. A
// byte that begins no UTF-8 sequence counts as U+FFFD.
void AppendNaturalKey(std::string* key, const char* name);

#endif
