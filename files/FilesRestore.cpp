// Entries of the trash put back where they came from, as their records
// tell.

#include "files/GvFilesView.h"

#include <Directory.h>
#include <Entry.h>
#include <Message.h>
#include <Messenger.h>
#include <Path.h>
#include <TrashInfo.h>

#include <string>
#include <vector>

#include "files/FileItem.h"
#include "ops/ClashWindow.h"
#include "panes/Commands.h"
#include "panes/Notices.h"
#include "panes/Outcome.h"
#include "panes/TrashMove.h"

namespace {

// An entry to restore, as its row named it before anything moved.
struct Trashed {
	entry_ref ref;
	std::string name;
	bool isFolder;
};

// Moves the entry to origin, asking what to do when the name is taken
// there; its parent folders are made again where they went. The name it
// took, or empty when it stayed in the trash (told already, or skipped).
std::string RestoreOne(const Trashed& each, const BPath& origin, GvClashAnswers* answers,
	GvOutcome* outcome)
{
	BPath parent;
	status_t status = origin.GetParent(&parent);
	if (status == B_OK)
		status = create_directory(parent.Path(), 0777);
	BDirectory folder;
	if (status == B_OK)
		status = folder.SetTo(parent.Path());
	BEntry entry(&each.ref, false);
	std::string name = origin.Leaf();
	if (status == B_OK)
		status = entry.MoveTo(&folder, name.c_str(), false);
	if (status != B_FILE_EXISTS) {
		if (status != B_OK)
			outcome->Failed(each.name.c_str(), status);
		return status == B_OK ? name : "";
	}

	BEntry existing(&folder, name.c_str());
	entry_ref existingRef;
	existing.GetRef(&existingRef);
	std::string freeName = GvFreeName(&folder, name.c_str());
	if (freeName.empty()) {
		outcome->Failed(each.name.c_str(), B_FILE_EXISTS);
		return "";
	}
	int32 choice = answers->Ask(name.c_str(), WhyNotTrashable(existingRef));
	if (choice == GV_CLASH_CANCEL || choice == GV_CLASH_SKIP)
		return "";
	// Under the free name first: the one there goes to the trash only once
	// the restored one is out of it, so that neither is ever lost.
	status = entry.MoveTo(&folder, freeName.c_str(), false);
	if (status != B_OK) {
		outcome->Failed(each.name.c_str(), status);
		return "";
	}
	if (choice != GV_CLASH_REPLACE)
		return freeName;
	status = TryMoveToTrash(existingRef);
	if (status == B_OK)
		status = entry.Rename(name.c_str(), false);
	if (status != B_OK) {
		std::string why = std::string(ReasonText(status)) + ". It is back as \"" + freeName
			+ "\"";
		outcome->Failed(each.name.c_str(), why.c_str());
		return freeName;
	}
	return name;
}

}

// The tree gains a row for a folder back where it can show it.
void GvFilesView::_TellFolderBack(const BPath& origin, const std::string& name)
{
	BPath parent;
	entry_ref parentRef;
	entry_ref newRef;
	if (origin.GetParent(&parent) != B_OK || get_ref_for_path(parent.Path(), &parentRef) != B_OK)
		return;
	BDirectory folder(parent.Path());
	if (BEntry(&folder, name.c_str()).GetRef(&newRef) != B_OK)
		return;
	BMessage notification(GV_REFRESH);
	AddNewFolderEvent(&notification, parentRef, newRef);
	_TellTree(&notification);
}

bool GvFilesView::CanRestore()
{
	BMessage selection;
	return !_Restorable(&selection).empty();
}

std::vector<FileItem*> GvFilesView::_Restorable(BMessage* message)
{
	std::vector<FileItem*> rows;
	if (folderRef == trashRef) {
		for (FileItem* row : _CommandRows(message)) {
			if (row->trashed != NULL)
				rows.push_back(row);
		}
	}
	return rows;
}

void GvFilesView::Restore(BMessage* message)
{
	std::vector<Trashed> entries;
	for (const FileItem* row : _Restorable(message))
		entries.push_back({ row->ref, row->trashed->name, row->kind == GV_FILE_FOLDER });
	if (entries.empty())
		return;

	GvClashAnswers answers;
	answers.several = entries.size() > 1;
	GvOutcome outcome("restored");
	for (const Trashed& each : entries) {
		if (answers.cancelled)
			break;
		BPath origin;
		time_t deleted;
		status_t status = get_trash_origin(&each.ref, &origin, &deleted);
		if (status != B_OK) {
			outcome.Failed(each.name.c_str(), status);
			continue;
		}
		std::string name = RestoreOne(each, origin, &answers, &outcome);
		if (!name.empty() && each.isFolder)
			_TellFolderBack(origin, name);
	}
	CreateList(true);
	outcome.Tell();
}
