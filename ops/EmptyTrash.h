#ifndef GV_EMPTY_TRASH_H
#define GV_EMPTY_TRASH_H

#include <FileWalks.h>

#include "ops/Operation.h"

// Empty Trash: what the trash holds when the user asks goes for good, in
// the operation's thread; what is trashed meanwhile stays. The file list
// is read again at the end.
class GvEmptyTrash : public GvOperation {
public:
	// trash is the trash's files folder.
	GvEmptyTrash(const entry_ref& trash, BRect frame, const BMessenger& window,
		const BMessenger& fileList);

protected:
	void Run() override;
	std::string Title() const override;

private:
	BMessenger fFileList;
	BPrivate::FolderSnapshot fContents;
};

#endif
