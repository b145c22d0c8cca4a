#include "GvTargetView.h"

#include <FindDirectory.h>
#include <Path.h>

#include <algorithm>
#include <cstring>

namespace {

void GetFolderRef(directory_which which, entry_ref* ref)
{
	BPath path;
	if (find_directory(which, &path, false) == B_OK)
		get_ref_for_path(path.Path(), ref);
}

void AddHolders(const entry_ref* ref, std::vector<entry_ref>* holders)
{
	BEntry entry(ref);
	BEntry parent;
	entry_ref parentRef;
	while (entry.GetParent(&parent) == B_OK && parent.GetRef(&parentRef) == B_OK) {
		if (std::find(holders->begin(), holders->end(), parentRef) == holders->end())
			holders->push_back(parentRef);
		entry = parent;
	}
}

}

GvTargetView::GvTargetView(BRect frame, const char* name, uint32 resizingMode,
	uint32 flags)
	: BView(frame, name, resizingMode, flags),
	  plainFont(be_plain_font),
	  boldFont(be_bold_font),
	  scrollFrame(NULL)
{
	GetFolderRef(B_DESKTOP_DIRECTORY, &desktopRef);
	GetFolderRef(B_TRASH_DIRECTORY, &trashRef);
	AddHolders(&desktopRef, &holderRefs);
	AddHolders(&trashRef, &holderRefs);

	font_family family;
	if (FindDutchFamily(&family)) {
		plainFont.SetFamilyAndFace(family, B_REGULAR_FACE);
		boldFont.SetFamilyAndFace(family, B_BOLD_FACE);
	}
	plainFont.SetSize(10);
	boldFont.SetSize(13);
	SetFont(&plainFont, B_FONT_ALL);
}

bool GvTargetView::FindDutchFamily(font_family* found)
{
	bool matched = false;
	int32 familyCount = count_font_families();
	for (int32 i = 0; i < familyCount; i++) {
		font_family family;
		if (get_font_family(i, &family) == B_OK && std::strncmp(family, "Dutch", 5) == 0) {
			std::memcpy(*found, family, sizeof(font_family));
			matched = true;
		}
	}
	return matched;
}

bool GvTargetView::HoldsDesktopOrTrash(const entry_ref* ref) const
{
	return ref != NULL
		&& std::find(holderRefs.begin(), holderRefs.end(), *ref) != holderRefs.end();
}
