#ifndef GV_KEPT_PLACES_H
#define GV_KEPT_PLACES_H

#include <vector>

#include <Entry.h>

// The Desktop, the Trash and the folders that hold them: places that never
// leave where they are. Resolved once when made; a copy may be read from
// any thread.
class GvKeptPlaces {
public:
	GvKeptPlaces();

	// Whether ref is a folder that holds the Desktop or the Trash folder, or
	// one of the trash's own folders: renaming or moving it would lose them
	// as surely as moving them.
	bool HoldsDesktopOrTrash(const entry_ref* ref) const;
	// Whether ref is one of the folders beside the Trash that hold the
	// trash's records and what it is removing (info, expunged): they take
	// nothing from the user either.
	bool IsTrashOwnFolder(const entry_ref* ref) const;
	// Why ref never leaves its place: the Desktop, the Trash, the trash's
	// own folders and the folders that hold them. NULL for any other.
	const char* WhyKept(const entry_ref* ref) const;

	entry_ref desktopRef;
	entry_ref trashRef;

private:
	// Every folder above the Desktop and the Trash, up to the root.
	std::vector<entry_ref> holderRefs;
};

#endif
