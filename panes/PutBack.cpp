/*
 * Puts an entry back at the path it came from, first making any folders missing above that path.
 * When the name is free, the entry takes it. When it is taken, the user is asked. The entry is
 * then moved under a free name, and only for a replace is the other entry sent to the trash and
 * this one renamed over its place. The name the entry ends up with is returned, so the caller can
 * record where it now is.
 */
#include "panes/PutBack.h"

#include <Directory.h>
#include <Entry.h>
#include <Path.h>

#include "ops/ClashWindow.h"
#include "panes/Outcome.h"
#include "panes/TrashMove.h"

std::string PutBack(const entry_ref& ref, const char* shownName, const BPath& origin,
	GvClashAnswers* answers, GvOutcome* outcome)
{
	BPath parent;
	status_t status = origin.GetParent(&parent);
	if (status == B_OK)
		status = create_directory(parent.Path(), 0777);
	BDirectory folder;
	if (status == B_OK)
		status = folder.SetTo(parent.Path());
	BEntry entry(&ref, false);
	std::string name = origin.Leaf();
	if (status == B_OK)
		status = entry.MoveTo(&folder, name.c_str(), false);
	// Only a name clash goes on to asking. Any other failure, whether making the folders, opening
	// the folder or moving, is told and returns empty.
	if (status != B_FILE_EXISTS) {
		if (status != B_OK)
			outcome->Failed(shownName, status);
		return status == B_OK ? name : "";
	}

	BEntry existing(&folder, name.c_str());
	entry_ref existingRef;
	existing.GetRef(&existingRef);
	std::string freeName = GvFreeName(&folder, name.c_str());
	// With no free name left, the user is never asked and the entry stays where it was.
	if (freeName.empty()) {
		outcome->Failed(shownName, B_FILE_EXISTS);
		return "";
	}
	int32 choice = answers->Ask(name.c_str(), WhyNotTrashable(existingRef));
	// Cancel and skip are not told as failures; the caller sees only the empty name.
	if (choice == GV_CLASH_CANCEL || choice == GV_CLASH_SKIP)
		return "";
	// Under the free name first: the one there goes to the trash only once
	// the other is in its folder, so that neither is ever lost.
	status = entry.MoveTo(&folder, freeName.c_str(), false);
	if (status != B_OK) {
		outcome->Failed(shownName, status);
		return "";
	}
	// Keeping both leaves the entry under the free name beside the other one.
	if (choice != GV_CLASH_REPLACE)
		return freeName;
	status = TryMoveToTrash(existingRef);
	if (status == B_OK)
		status = entry.Rename(name.c_str(), false);
	// When the trash or the rename fails, the entry stays under the free name, and that name is
	// returned so it is recorded where it really is.
	if (status != B_OK) {
		std::string why = std::string(ReasonText(status)) + ". It is back as \"" + freeName
			+ "\"";
		outcome->Failed(shownName, why.c_str());
		return freeName;
	}
	return name;
}
