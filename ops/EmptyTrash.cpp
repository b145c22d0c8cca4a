#include "ops/EmptyTrash.h"

#include <Directory.h>
#include <Message.h>

#include "ops/CopyWindow.h"
#include "panes/Commands.h"

GvEmptyTrash::GvEmptyTrash(const entry_ref& trash, BRect frame, const BMessenger& window,
	const BMessenger& fileList)
	: GvOperation(trash.device, "It is being deleted", frame, window),
	  fFileList(fileList)
{
	BDirectory folder(&trash);
	if (folder.InitCheck() == B_OK)
		BPrivate::snapshot_folder(folder, &fContents);
	TakePart(trash);
}

std::string GvEmptyTrash::Title() const
{
	return "Trash";
}

void GvEmptyTrash::Run()
{
	Progress()->EmptyTrash(&fContents);
	BMessage refresh(GV_REFRESH);
	refresh.AddBool(GV_KEEP_SELECTION, true);
	fFileList.SendMessage(&refresh);
}
