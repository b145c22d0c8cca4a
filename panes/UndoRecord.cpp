/*
 * Keeps what one file operation did so it can be undone or done again. Add notes each entry's old
 * and new path together with the device, node, size and folder flag found at the new path. Send
 * flattens the record into a GV_UNDOABLE message with parallel fields per entry, and the message
 * constructor reads it back. Run passes each entry through _Step, which refuses any entry that
 * _Changed finds altered. Only the entries that turned stay in the record, so the next undo or
 * redo sees just those.
 */
#include "panes/UndoRecord.h"

#include <Directory.h>
#include <Path.h>

#include "ops/ClashWindow.h"
#include "ops/Operation.h"
#include "panes/Commands.h"
#include "panes/Notices.h"
#include "panes/Outcome.h"
#include "panes/PutBack.h"
#include "panes/TrashMove.h"

namespace {

// Indexed directly by fKind, so the order must follow the GV_DID_* values 0 to 5.
const char* const kKindNames[] = { "Rename", "Move", "Move to trash", "New folder", "Copy",
	"Link" };

// The folder that holds the entry at path, opened, and the entry's name.
status_t OpenParent(const std::string& path, BDirectory* folder, std::string* name)
{
	BPath whole(path.c_str());
	BPath parent;
	status_t status = whole.InitCheck();
	if (status == B_OK)
		status = whole.GetParent(&parent);
	if (status == B_OK)
		status = folder->SetTo(parent.Path());
	if (status == B_OK)
		*name = whole.Leaf();
	return status;
}

}

GvUndoRecord::GvUndoRecord(int32 kind)
	: fKind(kind)
{
}

// A message without a kind counts as a move. Entries are read in pairs and stop at the first index
// missing either path. Missing device, node or size fields stay 0.
GvUndoRecord::GvUndoRecord(const BMessage* message)
	: fKind(message->GetInt32(GV_KIND, GV_DID_MOVE))
{
	const char* from;
	const char* to;
	for (int32 i = 0; message->FindString(GV_FROM, i, &from) == B_OK
			&& message->FindString(GV_TO, i, &to) == B_OK; i++) {
		int32 device = 0;
		int64 node = 0;
		int64 size = 0;
		message->FindInt32(GV_DEVICE, i, &device);
		message->FindInt64(GV_NODE, i, &node);
		message->FindInt64(GV_SIZE, i, &size);
		fEntries.push_back({ from, to, dev_t(device), ino_t(node), off_t(size),
			message->GetBool(GV_FOLDER, i, false) });
	}
}

std::string GvUndoRecord::PathOf(const entry_ref& ref)
{
	BPath path(&ref);
	// Empty when the ref cannot be turned into a path; Add then drops the entry.
	return path.InitCheck() == B_OK ? path.Path() : "";
}

void GvUndoRecord::Add(const std::string& from, const entry_ref& to)
{
	Entry entry = { from, PathOf(to), 0, 0, 0, false };
	if (entry.to.empty())
		return;
	// If the stat fails, the zeros stay, so a later _Changed will not match this entry.
	_Note(entry.to, &entry);
	fEntries.push_back(entry);
}

void GvUndoRecord::_Note(const std::string& path, Entry* entry)
{
	BEntry at(path.c_str(), false);
	struct stat st;
	if (at.GetStat(&st) != B_OK)
		return;
	entry->device = st.st_dev;
	entry->node = st.st_ino;
	entry->size = st.st_size;
	entry->folder = at.IsDirectory();
}

void GvUndoRecord::Send(const BMessenger& window) const
{
	if (Empty())
		return;
	BMessage message(GV_UNDOABLE);
	message.AddInt32(GV_KIND, fKind);
	for (const Entry& entry : fEntries) {
		message.AddString(GV_FROM, entry.from.c_str());
		message.AddString(GV_TO, entry.to.c_str());
		// Narrowed to int32 because the message constructor reads GV_DEVICE back as int32.
		message.AddInt32(GV_DEVICE, int32(entry.device));
		message.AddInt64(GV_NODE, int64(entry.node));
		message.AddInt64(GV_SIZE, int64(entry.size));
		message.AddBool(GV_FOLDER, entry.folder);
	}
	window.SendMessage(&message);
}

void GvUndoRecord::Send(const BMessenger& window, int32 kind, const std::string& from,
	const entry_ref& to)
{
	GvUndoRecord record(kind);
	record.Add(from, to);
	record.Send(window);
}

std::string GvUndoRecord::Label() const
{
	std::string what;
	// For example, three entries of a move give "Move of 3 items".
	if (fEntries.size() > 1)
		what = std::to_string(fEntries.size()) + " items";
	else if (!fEntries.empty()) {
		// Named as the user knew it before, but for what the operation made.
		bool before = fKind == GV_DID_RENAME || fKind == GV_DID_MOVE || fKind == GV_DID_TRASH;
		// A rename from "a.txt" to "b.txt" gives "Rename of "a.txt"", while a copy is named by its
		// copy at to.
		what = std::string("\"") + BPath((before ? fEntries[0].from
			: fEntries[0].to).c_str()).Leaf() + "\"";
	}
	return std::string(kKindNames[fKind]) + " of " + what;
}

void GvUndoRecord::Run(bool undo, const BMessenger& tree, const BMessenger& fileList)
{
	GvOutcome outcome(undo ? "put back" : "done again");
	GvClashAnswers answers;
	// Tells the clash question that more than one item is at stake.
	answers.several = fEntries.size() > 1;
	std::vector<Entry> turned;
	for (Entry& entry : fEntries) {
		// Once the user cancels, the rest are not tried and so leave the record.
		if (!answers.cancelled && _Step(&entry, undo, &answers, &outcome, tree))
			turned.push_back(entry);
	}
	// Failed and skipped entries drop out here, so the next run never touches them.
	fEntries = turned;
	BMessage refresh(GV_REFRESH);
	refresh.AddBool(GV_KEEP_SELECTION, true);
	fileList.SendMessage(&refresh);
	outcome.Tell();
}

bool GvUndoRecord::_Made() const
{
	return fKind == GV_DID_NEW_FOLDER || fKind == GV_DID_LINK;
}

// Any entry but a made one is at from while undone, and at to while done.
bool GvUndoRecord::_Step(Entry* entry, bool undo, GvClashAnswers* answers,
	GvOutcome* outcome, const BMessenger& tree)
{
	bool made = _Made();
	// Named as it is called now, or would be once made again.
	std::string shownName = BPath((undo || made ? entry->to : entry->from).c_str()).Leaf();
	// A reason text wins over a status. The step counts as done only when there is neither.
	auto done = [&](status_t status, const char* why) {
		if (why != NULL)
			outcome->Failed(shownName.c_str(), why);
		else if (status != B_OK)
			outcome->Failed(shownName.c_str(), status);
		return status == B_OK && why == NULL;
	};
	BDirectory folder;
	std::string name;
	status_t status;
	// Doing again a new folder or link recreates it at to, with from as the link's target. It
	// refuses when anything already has that path.
	if (made && !undo) {
		if (BEntry(entry->to.c_str(), false).Exists())
			return done(B_FILE_EXISTS, NULL);
		status = OpenParent(entry->to, &folder, &name);
		if (status == B_OK) {
			status = fKind == GV_DID_NEW_FOLDER ? folder.CreateDirectory(name.c_str(), NULL)
				: folder.CreateSymLink(name.c_str(), entry->from.c_str(), NULL);
		}
		if (status == B_OK) {
			// A recreated entry has a new node, so it is noted again; otherwise the next undo
			// would find "Another item has its place".
			_Note(entry->to, entry);
			if (entry->folder)
				TellTreeOfFolder(tree, entry_ref(), entry->to);
		}
		return done(status, NULL);
	}

	const std::string& here = undo ? entry->to : entry->from;
	BEntry moving(here.c_str(), false);
	entry_ref hereRef;
	// The identity check comes first, then the ref, then whether an operation is busy with the
	// entry; the first reason found is the one told.
	const char* why = _Changed(here, *entry);
	if (why == NULL && (status = moving.GetRef(&hereRef)) != B_OK)
		return done(status, NULL);
	if (why == NULL)
		why = GvOperation::WhyBusy(hereRef);
	if (why != NULL)
		return done(B_ERROR, why);
	if (made) {
		// Undoing a new folder removes it only while it is still empty.
		if (entry->folder && BDirectory(&hereRef).CountEntries() != 0)
			return done(B_ERROR, "It is no longer empty");
		status = moving.Remove();
		if (status == B_OK && entry->folder)
			TellTreeOfFolder(tree, hereRef, "");
		return done(status, NULL);
	}

	// Undoing a copy puts the copy in the trash, where doing it again finds it.
	std::string* there = undo ? &entry->from : &entry->to;
	// Doing a trash again or undoing a copy sends the entry to the trash, and the trash path
	// becomes its other end for the next run.
	if ((fKind == GV_DID_TRASH && !undo) || (fKind == GV_DID_COPY && undo)) {
		entry_ref trashed;
		status = TryMoveToTrash(hereRef, &trashed);
		if (status != B_OK)
			return done(status, NULL);
		*there = PathOf(trashed);
	} else {
		// A name taken there is asked about, as a transfer asks.
		BPath origin(there->c_str());
		std::string taken = PutBack(hereRef, shownName.c_str(), origin, answers, outcome);
		// PutBack has already told any failure, or the user skipped it.
		if (taken.empty())
			return false;
		BPath parent;
		// The name taken may be a free name rather than the recorded leaf, so the path is rebuilt
		// from it.
		origin.GetParent(&parent);
		*there = BPath(parent.Path(), taken.c_str()).Path();
	}
	if (entry->folder)
		TellTreeOfFolder(tree, hereRef, *there);
	return true;
}

const char* GvUndoRecord::_Changed(const std::string& path, const Entry& entry) const
{
	BEntry at(path.c_str(), false);
	struct stat st;
	if (!at.Exists() || at.GetStat(&st) != B_OK)
		return "It is no longer there";
	if (st.st_dev != entry.device || st.st_ino != entry.node)
		return "Another item has its place";
	// Size is compared only for files, since a folder's size says nothing about a change.
	if (!entry.folder && st.st_size != entry.size)
		return "It was changed since";
	if (fKind == GV_DID_LINK && !at.IsSymLink())
		return "It is no longer a link";
	return NULL;
}
