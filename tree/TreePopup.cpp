// The context menu of a row.

#include "tree/GvTreeView.h"

#include <PopUpMenu.h>

#include "panes/Commands.h"
#include "panes/PopUp.h"
#include "tree/FolderItem.h"

void GvTreeView::PopMenu(FolderItem* item, BPoint where)
{
	if (item == NULL || item->status == GV_FOLDER_TRASH)
		return;

	int32 index = IndexOf(item);
	char label[B_FILE_NAME_LENGTH];
	item->GetName(label);
	bool writable = item->status != GV_FOLDER_READ_ONLY;
	bool changeable = writable && !_IsProtected(item);

	BPopUpMenu* menu = new BPopUpMenu("popup");
	menu->AddItem(CommandItem(label, GV_OPEN, GV_TREE_INDEX, index, true));
	menu->AddSeparatorItem();
	menu->AddItem(CommandItem("Rename", GV_ASK_RENAME, GV_TREE_INDEX, index, changeable));
	menu->AddItem(CommandItem("Move to trash", GV_DELETE, GV_TREE_INDEX, index, changeable));
	menu->AddSeparatorItem();
	menu->AddItem(CommandItem("Create a new folder", GV_NEW_FOLDER, GV_TREE_INDEX, index, writable));
	RunPopUp(menu, this, where);
}

void GvTreeView::PopRowMenu(int32 index)
{
	FolderItem* item = ItemAt(index);
	if (item == NULL)
		return;
	BPoint label = _RowOrigin(item, index) + BPoint(GV_TREE_BOX + GV_TREE_ICON, GV_TREE_V_INT);
	PopMenu(item, ConvertToScreen(label));
}
