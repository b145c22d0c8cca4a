#ifndef VARNEL_POP_UP_H
#define VARNEL_POP_UP_H

#include <Point.h>
#include <SupportDefs.h>

class BHandler;
class BMenuItem;
class BPopUpMenu;

// A popup menu's item for command; with an indexField the message names
// the row it was opened on.
BMenuItem* CommandItem(const char* label, uint32 command, const char* indexField,
	int32 index, bool enabled);

// Runs menu at where (screen coordinates) until the user chooses, with its
// items sent to target, then deletes it.
void RunPopUp(BPopUpMenu* menu, BHandler* target, BPoint where);

#endif
