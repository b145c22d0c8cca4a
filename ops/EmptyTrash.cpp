#include "ops/EmptyTrash.h"

#include <Directory.h>
#include <FindDirectory.h>
#include <Message.h>
#include <Path.h>

#include "ops/CopyWindow.h"
#include "panes/Commands.h"

namespace {

entry_ref TrashRef()
{
	BPath path;
	entry_ref ref;
	if (find_directory(B_TRASH_DIRECTORY, &path, false) == B_OK)
		get_ref_for_path(path.Path(), &ref);
	return ref;
}

}

GvEmptyTrash::GvEmptyTrash(BRect frame, const BMessenger& window,
	const BMessenger& fileList)
	: GvOperation(TrashRef().device, "It is being deleted", frame, window),
	  fFileList(fileList)
{
	entry_ref trash = TrashRef();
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
