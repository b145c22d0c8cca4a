/*
 * Finds the Desktop and Trash folders once and collects every folder above them. It then answers
 * whether an entry is one of those places, one of the Trash's sibling info or expunged folders, or
 * an ancestor of either. WhyKept combines these checks to give the user a reason.
 */
#include "panes/KeptPlaces.h"

#include <FindDirectory.h>
#include <Path.h>

#include <algorithm>
#include <cstring>

namespace {

void GetFolderRef(directory_which which, entry_ref* ref)
{
	BPath path;
	// On failure the ref is left as it was.
	if (find_directory(which, &path, false) == B_OK)
		get_ref_for_path(path.Path(), ref);
}

void AddHolders(const entry_ref* ref, std::vector<entry_ref>* holders)
{
	BEntry entry(ref);
	BEntry parent;
	entry_ref parentRef;
	// GetParent fails at the root, which ends the walk. Folders above both the Desktop and the
	// Trash are stored only once.
	while (entry.GetParent(&parent) == B_OK && parent.GetRef(&parentRef) == B_OK) {
		if (std::find(holders->begin(), holders->end(), parentRef) == holders->end())
			holders->push_back(parentRef);
		entry = parent;
	}
}

}

GvKeptPlaces::GvKeptPlaces()
{
	GetFolderRef(B_DESKTOP_DIRECTORY, &desktopRef);
	GetFolderRef(B_TRASH_DIRECTORY, &trashRef);
	AddHolders(&desktopRef, &holderRefs);
	AddHolders(&trashRef, &holderRefs);
}

bool GvKeptPlaces::HoldsDesktopOrTrash(const entry_ref* ref) const
{
	return ref != NULL
		&& (std::find(holderRefs.begin(), holderRefs.end(), *ref) != holderRefs.end()
			|| IsTrashOwnFolder(ref));
}

bool GvKeptPlaces::IsTrashOwnFolder(const entry_ref* ref) const
{
	return ref != NULL && ref->name != NULL && ref->device == trashRef.device
		&& ref->directory == trashRef.directory
		&& (std::strcmp(ref->name, "info") == 0 || std::strcmp(ref->name, "expunged") == 0);
}

const char* GvKeptPlaces::WhyKept(const entry_ref* ref) const
{
	// Exact matches are checked first so that the Desktop and the Trash get their own reason
	// rather than a broader one. ref must not be NULL here.
	if (*ref == desktopRef || *ref == trashRef)
		return "The Desktop and the Trash stay where they are";
	if (IsTrashOwnFolder(ref))
		return "It belongs to the Trash";
	if (HoldsDesktopOrTrash(ref))
		return "It holds the Desktop or the Trash";
	return NULL;
}
