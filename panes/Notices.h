#ifndef GV_NOTICES_H
#define GV_NOTICES_H

class BMessage;
struct entry_ref;

// Adds to an 'rfsh' notification the event of the folder made (or come)
// in the folder parent.
void AddNewFolderEvent(BMessage* notification, const entry_ref& parent,
	const entry_ref& folder);

#endif
