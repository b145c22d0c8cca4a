#ifndef GV_UNDO_HISTORY_H
#define GV_UNDO_HISTORY_H

#include <string>
#include <vector>

#include "panes/UndoRecord.h"

class BMessenger;

// The file operations done in the window, last first, for Undo, and those
// undone, for Redo. A new operation forgets what was undone.
class GvUndoHistory {
public:
	void Add(const GvUndoRecord& record);
	bool CanUndo() const { return !fDone.empty(); }
	bool CanRedo() const { return !fUndone.empty(); }
	// The Edit menu's labels: "Undo Move of 3 items", or "Undo" alone.
	std::string UndoLabel() const;
	std::string RedoLabel() const;
	void Undo(const BMessenger& tree, const BMessenger& fileList);
	void Redo(const BMessenger& tree, const BMessenger& fileList);

private:
	// Undoes or does again the last record of from, which then goes to to.
	void _Turn(std::vector<GvUndoRecord>* from, std::vector<GvUndoRecord>* to, bool undo,
		const BMessenger& tree, const BMessenger& fileList);

	std::vector<GvUndoRecord> fDone;
	std::vector<GvUndoRecord> fUndone;
};

#endif
