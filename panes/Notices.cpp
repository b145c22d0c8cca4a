#include "panes/Notices.h"

#include <Entry.h>
#include <Message.h>

#include "panes/Commands.h"

void AddNewFolderEvent(BMessage* notification, const entry_ref& parent,
	const entry_ref& folder)
{
	notification->AddInt32(GV_EVENT, GV_NEW_FOLDER);
	notification->AddRef(GV_PARENT_REF, &parent);
	notification->AddRef(GV_NEW_REF, &folder);
}
