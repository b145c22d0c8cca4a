#ifndef GV_NOTICES_H
#define GV_NOTICES_H

#include <string>

class BMessage;
class BMessenger;
struct entry_ref;

// Adds to an 'rfsh' notification the event of the folder made (or come)
// in the folder parent.
void AddNewFolderEvent(BMessage* notification, const entry_ref& parent,
	const entry_ref& folder);

// Tells the tree of a folder that left the place left, came to the path
// cameTo, or both (a rename when within one folder); either is empty when
// there is none.
void TellTreeOfFolder(const BMessenger& tree, const entry_ref& left, const std::string& cameTo);

#endif
