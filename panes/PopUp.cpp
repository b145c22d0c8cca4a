/*
 * Builds popup menu items that carry a command and, optionally, a row index. Also runs a popup
 * menu at a point until it closes, then deletes it.
 */
#include "panes/PopUp.h"

#include <MenuItem.h>
#include <Message.h>
#include <PopUpMenu.h>

BMenuItem* CommandItem(const char* label, uint32 command, const char* indexField,
	int32 index, bool enabled)
{
	// The item takes over the message.
	BMessage* message = new BMessage(command);
	if (indexField != NULL)
		message->AddInt32(indexField, index);
	BMenuItem* item = new BMenuItem(label, message);
	item->SetEnabled(enabled);
	return item;
}

void RunPopUp(BPopUpMenu* menu, BHandler* target, BPoint where)
{
	menu->SetTargetForItems(target);
	BRect clickArea(where - BPoint(5, 5), where + BPoint(5, 5));
	// Go blocks until the menu closes and sends the chosen item's message to target. A release
	// within five pixels of where leaves the menu open.
	menu->Go(where, true, true, clickArea, false);
	delete menu;
}
