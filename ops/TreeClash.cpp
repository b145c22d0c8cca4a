// A name taken where an entry goes: the user chooses what becomes of it.

#include "tree/GvTreeView.h"

#include <Alert.h>
#include <Directory.h>
#include <Entry.h>
#include <Message.h>
#include <Window.h>

#include "ops/ClashWindow.h"
#include "panes/Commands.h"
#include "panes/Outcome.h"
#include "panes/TrashMove.h"

namespace {

// How many numbered names are tried before a folder is taken as full.
constexpr int kMostAttempts = 10000;

}

void GvTreeView::NameClash()
{
	BAlert* alert = new BAlert("", "Sorry, there's already a file or a folder with the same "
		"name in here.\n\nAnd I can't replace it (yet) !", "Cancel", NULL, NULL,
		B_WIDTH_AS_USUAL, B_WARNING_ALERT);
	alert->Go();
}

bool GvTreeView::_NameInFolder(BDirectory* folder, const entry_ref& source, bool moving,
	std::string* taken, entry_ref* replaced)
{
	*replaced = entry_ref();
	*taken = source.name;
	if (clashAnswers.cancelled)
		return false;
	BEntry existing(folder, source.name);
	entry_ref existingRef;
	if (!existing.Exists() || existing.GetRef(&existingRef) != B_OK)
		return true;
	std::string freeName;
	for (int attempt = 1; attempt < kMostAttempts && freeName.empty(); attempt++) {
		std::string candidate = NumberedName(source.name, attempt, B_FILE_NAME_LENGTH - 1);
		if (!BEntry(folder, candidate.c_str()).Exists())
			freeName = candidate;
	}
	// Nothing but the name to offer, or an entry moved where it already is.
	if (freeName.empty() || (moving && existingRef == source)) {
		NameClash();
		return false;
	}
	const char* replaceWhy = existingRef == source ? "It is the item itself"
		: WhyKept(&existingRef);
	if (replaceWhy == NULL)
		replaceWhy = WhyNotTrashable(existingRef);

	// A choice made for all that this entry cannot take is asked again.
	int32 choice = clashAnswers.forAll;
	if (choice < 0 || (choice == GV_CLASH_REPLACE && replaceWhy != NULL)) {
		bool forAll = false;
		GvClashWindow* window = new GvClashWindow(source.name, replaceWhy,
			clashAnswers.several);
		choice = window->Go(&forAll);
		if (forAll)
			clashAnswers.forAll = choice;
	}
	switch (choice) {
		case GV_CLASH_CANCEL:
			clashAnswers.cancelled = true;
			return false;
		case GV_CLASH_SKIP:
			return false;
		case GV_CLASH_REPLACE:
			*replaced = existingRef;
			break;
	}
	*taken = freeName;
	return true;
}

// The new entry waits under its free name until the old one is in the
// trash: whatever fails, nothing is lost, and the user hears where each is.
bool GvTreeView::_Replace(BDirectory* folder, const entry_ref& replaced, std::string* name)
{
	if (replaced.name == NULL)
		return false;
	std::string wanted = replaced.name;
	bool wasFolder = BEntry(&replaced).IsDirectory();
	status_t result = TryMoveToTrash(replaced);
	bool trashed = result == B_OK;
	if (trashed) {
		if (wasFolder) {
			BMessage notification(GV_REFRESH);
			notification.AddInt32(GV_EVENT, GV_DELETE);
			notification.AddRef(GV_DELETED_REF, &replaced);
			Window()->PostMessage(&notification, this);
		}
		result = BEntry(folder, name->c_str()).Rename(wanted.c_str(), false);
	}
	if (result != B_OK) {
		std::string why = std::string(ReasonText(result)) + ". The new one is \"" + *name
			+ "\"" + (trashed ? " and the old one is in the Trash" : "");
		GvOutcome::TellFailure("replaced", wanted.c_str(), why.c_str());
		return false;
	}
	*name = wanted;
	return true;
}

void GvTreeView::_TellNewFolder(const entry_ref& parent, BDirectory* folder,
	const std::string& name)
{
	entry_ref newRef;
	if (BEntry(folder, name.c_str()).GetRef(&newRef) != B_OK)
		return;
	BMessage notification(GV_REFRESH);
	notification.AddInt32(GV_EVENT, GV_NEW_FOLDER);
	notification.AddRef(GV_PARENT_REF, &parent);
	notification.AddRef(GV_NEW_REF, &newRef);
	Window()->PostMessage(&notification, this);
}
