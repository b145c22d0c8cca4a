// Dragging a row: the drop mode from the modifier keys, and its image.

#include "tree/GvTreeView.h"

#include <Bitmap.h>
#include <Message.h>

#include "panes/Commands.h"
#include "tree/FolderItem.h"

void GvTreeView::InitiateDrag(FolderItem* item)
{
	if (first == NULL || item == NULL)
		return;

	uint32 code = DragCode();
	// A volume can only be linked to; nothing is moved off a read-only one.
	if (item->isVolume)
		code = GV_LINK;
	else if (code == GV_MOVE && item->status == GV_FOLDER_READ_ONLY)
		code = GV_COPY;

	BMessage message(code);
	AddDragSource(&message, item->ref);
	message.AddBool(GV_FOLDER, true);

	char label[B_FILE_NAME_LENGTH];
	item->GetName(label);
	BBitmap* icon = new BBitmap(item->isVolume ? volumeIcon.get() : folderIcon.get());
	DragWithImage(&message, icon, label, GV_TREE_ICON + item->textWidth);
}
