// Entries of the trash put back where they came from, as their records
// tell.

#include "files/GvFilesView.h"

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
#include "panes/PutBack.h"

namespace {

// An entry to restore, as its row named it before anything moved.
struct Trashed {
	entry_ref ref;
	std::string name;
	bool isFolder;
};

}

bool GvFilesView::CanRestore()
{
	BMessage selection;
	return !_Restorable(&selection).empty();
}

std::vector<FileItem*> GvFilesView::_Restorable(BMessage* message)
{
	std::vector<FileItem*> rows;
	// Only the trash yields restorable rows; in any other folder the result is empty.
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
	// The rows are copied first because CreateList at the end deletes every row; the copies keep
	// each entry's ref, name and kind as the row showed them.
	std::vector<Trashed> entries;
	for (const FileItem* row : _Restorable(message))
		entries.push_back({ row->ref, row->trashed->name, row->kind == GV_FILE_FOLDER });
	if (entries.empty())
		return;

	GvClashAnswers answers;
	// The same answers go to each PutBack call, and once one of them sets cancelled the remaining
	// entries are skipped.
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
		// An empty name skips the tree notice; otherwise the folder is told to the tree as the
		// origin's parent joined with this name, which need not be the origin's own last part.
		std::string name = PutBack(each.ref, each.name.c_str(), origin, &answers, &outcome);
		BPath parent;
		if (!name.empty() && each.isFolder && treeMessenger != NULL
			&& origin.GetParent(&parent) == B_OK) {
			TellTreeOfFolder(*treeMessenger, entry_ref(),
				BPath(parent.Path(), name.c_str()).Path());
		}
	}
	CreateList(true);
	outcome.Tell();
}
