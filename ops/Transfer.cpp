#include "ops/Transfer.h"

#include <Alert.h>
#include <Debug.h>
#include <Directory.h>
#include <Path.h>
#include <TrashInfo.h>

#include "ops/ClashWindow.h"
#include "ops/CopyWindow.h"
#include "panes/Commands.h"
#include "panes/Notices.h"
#include "panes/Outcome.h"
#include "panes/TrashMove.h"

namespace {

// How many numbered names are tried before a folder is taken as full.

// Whether folder is the folder at ref or lies somewhere below it.
bool IsWithin(BDirectory* folder, const entry_ref& ref)
{
	struct stat st;
	if (BEntry(&ref).GetStat(&st) != B_OK)
		return false;
	BEntry entry;
	if (folder->GetEntry(&entry) != B_OK)
		return false;
	struct stat at;
	while (entry.GetStat(&at) == B_OK) {
		if (at.st_dev == st.st_dev && at.st_ino == st.st_ino)
			return true;
		BEntry parent;
		if (entry.GetParent(&parent) != B_OK)
			return false;
		entry = parent;
	}
	return false;
}

// Every drag names its source (GvTargetView::AddDragSource): one that does
// not is a fault of the program's, not something the user did.
bool Named(status_t found)
{
	VARNEL_ASSERT(found == B_OK);
	return found == B_OK;
}

// Tells why an item could not be copied, moved or linked; nothing when it was.
void TellRefusal(const char* verb, const char* name, status_t result)
{
	if (result == B_FILE_EXISTS)
		GvTransfer::NameClash();
	else if (result == B_BAD_VALUE)
		GvOutcome::TellFailure(verb, name, "It cannot go inside itself");
	else if (result != B_OK)
		GvOutcome::TellFailure(verb, name, result);
}

// The name an entry goes by: one leaving the trash takes back the name it
// had, which the trash may have numbered; its own when no record says, or
// when the record, which any program may write, names no entry.
std::string OwnName(const entry_ref& source)
{
	BPath origin;
	time_t deleted;
	if (get_trash_origin(&source, &origin, &deleted) != B_OK || origin.Leaf() == NULL)
		return source.name;
	std::string leaf = origin.Leaf();
	return leaf.empty() || leaf == "." || leaf == ".." || leaf.find('/') != std::string::npos
		? source.name : leaf;
}

}

GvTransfer::GvTransfer(const BMessage& message, const entry_ref& target,
	const GvKeptPlaces& kept, BRect frame, const BMessenger& window, const BMessenger& tree,
	const BMessenger& fileList)
	: GvOperation(target.device, message.what == GV_COPY ? "It is being copied"
		: message.what == GV_MOVE ? "It is being moved" : "It is being linked", frame, window),
	  fMessage(message),
	  fTarget(target),
	  fKept(kept),
	  fTree(tree),
	  fFileList(fileList),
	  fDone(message.what == GV_COPY ? GV_DID_COPY : message.what == GV_LINK ? GV_DID_LINK
		: target == kept.trashRef ? GV_DID_TRASH : GV_DID_MOVE)
{
	entry_ref source;
	for (int32 i = 0; message.FindRef(GV_SOURCE_REF, i, &source) == B_OK; i++)
		TakePart(source);
	fAnswers.several = message.HasRef(GV_SOURCE_REF, 1);
}

const char* GvTransfer::Verb(uint32 code)
{
	return code == GV_COPY ? "copied" : code == GV_MOVE ? "moved" : "linked";
}

void GvTransfer::Refuse(const BMessage* message, const char* verb, const char* reason)
{
	GvOutcome refused(verb);
	entry_ref source;
	for (int32 i = 0; message->FindRef(GV_SOURCE_REF, i, &source) == B_OK; i++)
		refused.Failed(source.name, reason);
	refused.Tell();
}

bool GvTransfer::OpenTarget(const BMessage* message, const char* verb,
	const entry_ref& target, BDirectory* folder)
{
	status_t status = folder->SetTo(&target);
	if (status == B_ENTRY_NOT_FOUND)
		Refuse(message, verb, "The folder it was dropped on is no longer there");
	else if (status == B_NOT_A_DIRECTORY)
		Refuse(message, verb, "It was dropped on a file, not on a folder");
	else if (status != B_OK)
		Refuse(message, verb, ReasonText(status));
	return status == B_OK;
}

void GvTransfer::NameClash()
{
	BAlert* alert = new BAlert("", "Sorry, there's already a file or a folder with the same "
		"name in here.\n\nAnd I can't replace it (yet) !", "Cancel", NULL, NULL,
		B_WIDTH_AS_USUAL, B_WARNING_ALERT);
	alert->Go();
}

std::string GvTransfer::Title() const
{
	int32 count = 0;
	entry_ref source;
	while (fMessage.FindRef(GV_SOURCE_REF, count, &source) == B_OK)
		count++;
	return count > 1 ? std::to_string(count) + " items" : count == 1 ? source.name : "";
}

void GvTransfer::Run()
{
	BDirectory folder;
	if (!OpenTarget(&fMessage, Verb(fMessage.what), fTarget, &folder))
		return;
	void (GvTransfer::*each)(BMessage*, BDirectory*) = fMessage.what == GV_COPY
		? &GvTransfer::_Copy : fMessage.what == GV_MOVE ? &GvTransfer::_Move
		: &GvTransfer::_Link;
	entry_ref source;
	for (int32 i = 0; !fAnswers.cancelled && !Stopped()
			&& fMessage.FindRef(GV_SOURCE_REF, i, &source) == B_OK; i++) {
		BMessage single(fMessage.what);
		single.AddRef(GV_SOURCE_REF, &source);
		BPath path;
		if (fMessage.FindFlat(GV_SOURCE_PATH, i, &path) == B_OK)
			single.AddFlat(GV_SOURCE_PATH, &path);
		single.AddBool(GV_FOLDER, fMessage.GetBool(GV_FOLDER, i, false));
		if (fMessage.GetBool(GV_IS_LINK, i, false))
			single.AddBool(GV_IS_LINK, true);
		(this->*each)(&single, &folder);
	}
	CloseProgress();
	// Several entries have the list read once, at their end.
	if (fAnswers.several) {
		fAnswers.several = false;
		_RefreshList();
	}
	fDone.Send(window);
	BMessage ended(GV_TRANSFERRED);
	ended.AddMessage(GV_TRANSFER, &fMessage);
	_TellTree(&ended);
}

void GvTransfer::_Copy(BMessage* message, BDirectory* folder)
{
	entry_ref sourceRef;
	if (!Named(message->FindRef(GV_SOURCE_PATH, &sourceRef)))
		return;
	bool isFolder = message->GetBool(GV_FOLDER, false);
	if (isFolder && fKept.HoldsDesktopOrTrash(&sourceRef)) {
		GvOutcome::TellFailure("copied", sourceRef.name, fKept.WhyKept(&sourceRef));
		return;
	}

	BEntry source(&sourceRef, false);
	BPath sourcePath;
	status_t result = source.InitCheck();
	std::string name;
	entry_ref replaced;
	bool named = false;
	if (result == B_OK && message->FindFlat(GV_SOURCE_PATH, &sourcePath) == B_OK) {
		// A folder copied into itself would meet its own copy forever.
		if (isFolder && IsWithin(folder, sourceRef))
			result = B_BAD_VALUE;
		else
			named = _NameInFolder(folder, sourceRef, false, &name, &replaced);
	}
	if (named && isFolder) {
		BDirectory copy;
		if ((result = folder->CreateDirectory(name.c_str(), &copy)) == B_OK) {
			BEntry copyEntry;
			entry_ref copyRef;
			copy.GetEntry(&copyEntry);
			copyEntry.GetRef(&copyRef);
			TakePart(copyRef);
			CopyWindow* progress = Progress();
			progress->Begin("Copying: ", "copied");
			bool complete = progress->RunTreeCopy(&sourceRef, &copyRef) == GV_DONE
				&& progress->outcome.Complete();
			_EndRun();
			if (complete)
				_Replace(folder, replaced, &name);
			// Even a copy stopped halfway goes to the trash when undone.
			_Did(sourcePath.Path(), folder, name);
			_TellNewFolder(folder, name);
		}
	} else if (named && message->HasBool(GV_IS_LINK)) {
		result = folder->CreateSymLink(name.c_str(), sourcePath.Path(), NULL);
		if (result == B_OK) {
			_Replace(folder, replaced, &name);
			_Did(sourcePath.Path(), folder, name);
		}
	} else if (named) {
		CopyWindow* progress = Progress();
		progress->Begin("Copying: ", "copied");
		bool complete = progress->RunSingleCopy(&sourcePath, folder, name.c_str()) == GV_DONE;
		_EndRun();
		if (complete) {
			_Replace(folder, replaced, &name);
			_Did(sourcePath.Path(), folder, name);
		}
	}
	TellRefusal("copied", sourceRef.name, result);
	_RefreshList();
}

void GvTransfer::_Move(BMessage* message, BDirectory* folder)
{
	entry_ref sourceRef;
	if (!Named(message->FindRef(GV_SOURCE_REF, &sourceRef)))
		return;
	if (const char* why = fKept.WhyKept(&sourceRef)) {
		GvOutcome::TellFailure("moved", sourceRef.name, why);
		return;
	}
	BEntry source(&sourceRef, false);
	// The item went away with its folder: nothing changed, nothing is sent.
	if (source.InitCheck() != B_OK) {
		GvOutcome::TellFailure("moved", sourceRef.name, source.InitCheck());
		return;
	}

	// The Trash names what it takes itself.
	bool toTrash = fTarget == fKept.trashRef;
	std::string name = sourceRef.name;
	entry_ref replaced;
	if (!toTrash && !_NameInFolder(folder, sourceRef, true, &name, &replaced))
		return;
	std::string origin = GvUndoRecord::PathOf(sourceRef);
	status_t result = source.MoveTo(folder, name.c_str(), false);
	entry_ref movedRef;
	source.GetRef(&movedRef);
	bool gone = result == B_OK;
	// To another volume: a copy, and the original goes once all of it was
	// copied; the progress window tells what stayed where. The Trash only
	// takes entries of its own volume, with their records.
	if (result == B_CROSS_DEVICE_LINK && !toTrash) {
		movedRef = entry_ref();
		CopyWindow* progress = Progress();
		gone = progress->RunMoveAcross(&sourceRef, folder, name.c_str(), &movedRef)
			== GV_DONE;
		_EndRun();
		result = B_OK;
	}
	if (gone && _Replace(folder, replaced, &name))
		BEntry(folder, name.c_str()).GetRef(&movedRef);
	if (gone && movedRef.name != NULL)
		fDone.Add(origin, movedRef);
	if (message->GetBool(GV_FOLDER, false) && movedRef.name != NULL
		&& (gone || movedRef != sourceRef)) {
		BMessage notification(GV_REFRESH);
		if (gone) {
			notification.AddInt32(GV_EVENT, GV_DELETE);
			notification.AddRef(GV_DELETED_REF, &sourceRef);
		}
		AddNewFolderEvent(&notification, fTarget, movedRef);
		_TellTree(&notification);
	}
	// A folder dropped on one of its own subfolders is a bad value.
	TellRefusal("moved", sourceRef.name, result);
	_RefreshList();
}

void GvTransfer::_Link(BMessage* message, BDirectory* folder)
{
	BPath sourcePath;
	if (!Named(message->FindFlat(GV_SOURCE_PATH, &sourcePath)))
		return;
	std::string name;
	entry_ref replaced;
	entry_ref sourceRef;
	status_t result = message->FindRef(GV_SOURCE_REF, &sourceRef);
	if (result == B_OK && _NameInFolder(folder, sourceRef, false, &name, &replaced)) {
		result = folder->CreateSymLink(name.c_str(), sourcePath.Path(), NULL);
		if (result == B_OK) {
			_Replace(folder, replaced, &name);
			_Did(sourcePath.Path(), folder, name);
		}
	}
	_RefreshList();
	TellRefusal("linked", sourcePath.Leaf(), result);
}

bool GvTransfer::_NameInFolder(BDirectory* folder, const entry_ref& source, bool moving,
	std::string* taken, entry_ref* replaced)
{
	*replaced = entry_ref();
	*taken = OwnName(source);
	if (fAnswers.cancelled)
		return false;
	BEntry existing(folder, taken->c_str());
	entry_ref existingRef;
	if (!existing.Exists() || existing.GetRef(&existingRef) != B_OK)
		return true;
	std::string freeName = GvFreeName(folder, taken->c_str());
	// Nothing but the name to offer, or an entry moved where it already is.
	if (freeName.empty() || (moving && existingRef == source)) {
		NameClash();
		return false;
	}
	const char* replaceWhy = existingRef == source ? "It is the item itself"
		: fKept.WhyKept(&existingRef);
	if (replaceWhy == NULL)
		replaceWhy = WhyNotTrashable(existingRef);
	switch (fAnswers.Ask(taken->c_str(), replaceWhy)) {
		case GV_CLASH_CANCEL:
		case GV_CLASH_SKIP:
			return false;
		case GV_CLASH_REPLACE:
			*replaced = existingRef;
			break;
	}
	*taken = freeName;
	return true;
}

// The new entry waits under its free name until the old one is in the
// trash: whatever fails, nothing is lost, and the user hears where each is.
bool GvTransfer::_Replace(BDirectory* folder, const entry_ref& replaced, std::string* name)
{
	if (replaced.name == NULL)
		return false;
	std::string wanted = replaced.name;
	bool wasFolder = BEntry(&replaced).IsDirectory();
	status_t result = TryMoveToTrash(replaced);
	bool trashed = result == B_OK;
	if (trashed) {
		if (wasFolder) {
			BMessage notification(GV_REFRESH);
			notification.AddInt32(GV_EVENT, GV_DELETE);
			notification.AddRef(GV_DELETED_REF, &replaced);
			_TellTree(&notification);
		}
		result = BEntry(folder, name->c_str()).Rename(wanted.c_str(), false);
	}
	if (result != B_OK) {
		std::string why = std::string(ReasonText(result)) + ". The new one is \"" + *name
			+ "\"" + (trashed ? " and the old one is in the Trash" : "");
		GvOutcome::TellFailure("replaced", wanted.c_str(), why.c_str());
		return false;
	}
	*name = wanted;
	return true;
}

void GvTransfer::_Did(const std::string& from, BDirectory* folder, const std::string& name)
{
	entry_ref ref;
	if (BEntry(folder, name.c_str(), false).GetRef(&ref) == B_OK)
		fDone.Add(from, ref);
}

void GvTransfer::_TellNewFolder(BDirectory* folder, const std::string& name)
{
	entry_ref newRef;
	if (BEntry(folder, name.c_str()).GetRef(&newRef) != B_OK)
		return;
	BMessage notification(GV_REFRESH);
	AddNewFolderEvent(&notification, fTarget, newRef);
	_TellTree(&notification);
}

void GvTransfer::_EndRun()
{
	// Several entries' runs show in one window, each telling what the one
	// before left undone; one entry's window goes before it tells.
	if (!fAnswers.several)
		CloseProgress();
}

void GvTransfer::_TellTree(BMessage* notification)
{
	fTree.SendMessage(notification);
}

void GvTransfer::_RefreshList()
{
	if (fAnswers.several)
		return;
	BMessage refresh(GV_REFRESH);
	refresh.AddBool(GV_KEEP_SELECTION, true);
	fFileList.SendMessage(&refresh);
}
