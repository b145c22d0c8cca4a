#ifndef VARNEL_UNDO_RECORD_H
#define VARNEL_UNDO_RECORD_H

#include <string>
#include <vector>

#include <Entry.h>
#include <Message.h>
#include <Messenger.h>

class GvOutcome;
struct GvClashAnswers;

// What kind of file operation a record keeps.
enum {
	GV_DID_RENAME = 0,
	GV_DID_MOVE = 1,
	GV_DID_TRASH = 2,
	GV_DID_NEW_FOLDER = 3,
	GV_DID_COPY = 4,
	GV_DID_LINK = 5
};

// One file operation done in the program, as the undo history keeps it:
// for each entry, the path it had before and the one the operation gave
// it, with what its node was then, so that undoing and doing again touch
// only entries left as they were. An operation reports itself to the
// window with Send, from whichever thread it runs in.
class GvUndoRecord {
public:
	explicit GvUndoRecord(int32 kind);
	// The record a GV_UNDOABLE message carries.
	explicit GvUndoRecord(const BMessage* message);

	// The entry now at to came from the path from: its path before a
	// rename, move or trip to the trash, the original of a copy, the target
	// of a link, empty for a new folder.
	void Add(const std::string& from, const entry_ref& to);
	bool Empty() const { return fEntries.empty(); }
	// Sends the record to window's undo history, unless it is empty.
	void Send(const BMessenger& window) const;
	// Sends window the record of an operation done on one entry.
	static void Send(const BMessenger& window, int32 kind, const std::string& from,
		const entry_ref& to);

	// "Move of 3 items", "Rename of "a.txt"".
	std::string Label() const;
	// Undoes the operation, or does it again, on every entry still as it
	// left it, telling the user in one alert which it did not touch and
	// why, and asking what to do where a name is taken; the entries left
	// untouched leave the record. The panes hear what changed.
	void Run(bool undo, const BMessenger& tree, const BMessenger& fileList);

	static std::string PathOf(const entry_ref& ref);

private:
	struct Entry {
		std::string from;
		std::string to;
		dev_t device;
		ino_t node;
		off_t size;
		bool folder;
	};

	// A new folder or a link, which is nowhere while undone.
	bool _Made() const;
	// Undoes or does again the operation on one entry; whether it did,
	// else outcome tells why not, unless the user chose to skip it.
	bool _Step(Entry* entry, bool undo, GvClashAnswers* answers, GvOutcome* outcome,
		const BMessenger& tree);
	// Why the entry at path is not the one the record knows; NULL when it is.
	const char* _Changed(const std::string& path, const Entry& entry) const;
	// Takes what the entry at path is now as what the record knows.
	static void _Note(const std::string& path, Entry* entry);

	int32 fKind;
	std::vector<Entry> fEntries;
};

#endif
