#include "app/GvUndoHistory.h"

namespace {

// Older operations are forgotten past this many.
const size_t kDepth = 100;

std::string Label(const char* verb, const std::vector<GvUndoRecord>& records)
{
	return records.empty() ? verb : std::string(verb) + " " + records.back().Label();
}

}

void GvUndoHistory::Add(const GvUndoRecord& record)
{
	if (record.Empty())
		return;
	fUndone.clear();
	fDone.push_back(record);
	if (fDone.size() > kDepth)
		fDone.erase(fDone.begin());
}

std::string GvUndoHistory::UndoLabel() const
{
	return Label("Undo", fDone);
}

std::string GvUndoHistory::RedoLabel() const
{
	return Label("Redo", fUndone);
}

void GvUndoHistory::Undo(const BMessenger& tree, const BMessenger& fileList)
{
	_Turn(&fDone, &fUndone, true, tree, fileList);
}

void GvUndoHistory::Redo(const BMessenger& tree, const BMessenger& fileList)
{
	_Turn(&fUndone, &fDone, false, tree, fileList);
}

// The entries that could not be touched leave the record; a record left
// with none is forgotten, so that the ones before it can still be reached.
void GvUndoHistory::_Turn(std::vector<GvUndoRecord>* from, std::vector<GvUndoRecord>* to,
	bool undo, const BMessenger& tree, const BMessenger& fileList)
{
	if (from->empty())
		return;
	GvUndoRecord record = from->back();
	from->pop_back();
	record.Run(undo, tree, fileList);
	if (!record.Empty())
		to->push_back(record);
}
