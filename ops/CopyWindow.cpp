#include "ops/CopyWindow.h"

#include <Directory.h>
#include <Entry.h>
#include <FindDirectory.h>
#include <Message.h>
#include <OS.h>
#include <Path.h>
#include <StatusBar.h>
#include <SymLink.h>
#include <View.h>

#include <cstdio>

#include "panes/Commands.h"
#include "panes/Look.h"

namespace {
const rgb_color kDeletingRed = { 200, 0, 0, 255 };
// The raw key of Escape.
const int32 kEscapeKey = 1;
// A single file's bar moves one step per block begun.
const off_t kBlockSize = 65536;
// The bar is told of the walk at most this often (in microseconds).
const bigtime_t kFrame = 1000000 / 60;
}

CopyWindow::CopyWindow(BRect frame)
	: BWindow(frame, "", B_MODAL_WINDOW_LOOK, B_FLOATING_APP_WINDOW_FEEL, B_NOT_RESIZABLE,
		B_CURRENT_WORKSPACE),
	  cancel(false),
	  itemsRemaining(0),
	  outcome("copied"),
	  fCounted(0),
	  fCountsBytes(false),
	  fBytes(0),
	  fPosted(0)
{
	backgroundView = new BView(Bounds(), "", B_FOLLOW_ALL_SIDES, B_WILL_DRAW);
	backgroundView->SetViewColor(GV_GREY);
	BRect barFrame = Bounds();
	barFrame.InsetBy(20, 20);
	barFrame.OffsetBy(0, -10);
	bar = new BStatusBar(barFrame, "bar", "Copying: ", " items remaining");
	backgroundView->AddChild(bar);
	AddChild(backgroundView);
}

CopyWindow::~CopyWindow()
{
}

BRect CopyWindow::FrameIn(BWindow* window, BView* origin, float width)
{
	BRect bounds = window->Bounds();
	BPoint corner = origin != NULL ? origin->ConvertToScreen(origin->Bounds().LeftTop())
		: window->ConvertToScreen(BPoint(0, 0));
	// Showing the window keeps it inside the screen's work area.
	return BRect(0, 0, width, 60).OffsetToCopy(
		corner + BPoint(0.25f * bounds.Width(), 0.25f * bounds.Height()));
}

// Escape stops the walk whichever view of the window has the keyboard.
void CopyWindow::DispatchMessage(BMessage* message, BHandler* handler)
{
	if (message->what == B_KEY_DOWN && message->GetInt32(GV_KEY, 0) == kEscapeKey)
		cancel = true;
	BWindow::DispatchMessage(message, handler);
}

bool CopyWindow::QuitRequested()
{
	// The walk still runs in another thread and reports here: the window
	// may only go once that thread is done with it.
	cancel = true;
	return false;
}

void CopyWindow::Wait(const char* title)
{
	if (Lock()) {
		bar->Reset("Waiting: ", NULL);
		bar->SetText(title);
		Unlock();
	}
	Show();
}

void CopyWindow::Begin(const char* label, const char* verb)
{
	outcome.Tell();
	if (Lock()) {
		bar->Reset(label, " items remaining");
		Unlock();
	}
	outcome = GvOutcome(verb);
	fHeld = Held();
}

void CopyWindow::Close()
{
	// Quit deletes the window.
	GvOutcome told = outcome;
	if (Lock())
		Quit();
	told.Tell();
}

int64 CopyWindow::CountEntries(const entry_ref* folder, bool sameMount,
	const BPrivate::FolderSnapshot* only)
{
	BDirectory directory(folder);
	if (directory.InitCheck() != B_OK)
		return 0;
	return int64(BPrivate::count_entries(directory, sameMount, *this, only));
}

void CopyWindow::_SetItems(int64 count)
{
	fCounted = count;
	if (Lock()) {
		itemsRemaining = uint32(count);
		bar->SetMaxValue(float(itemsRemaining));
		Unlock();
	}
}

// Every change the walk makes to the bar comes this way, and reaches the
// bar at most once a frame, all that changed since in one message: the walk
// never waits for the window, nor wakes it for every item.
void CopyWindow::_Show(float delta, const char* text, const char* trailing)
{
	fHeld.delta += delta;
	if (text != NULL)
		fHeld.text = text;
	if (trailing != NULL)
		fHeld.trailing = trailing;
	fHeld.any = true;
	_Post(false);
}

void CopyWindow::_Post(bool now)
{
	bigtime_t time = system_time();
	if (!fHeld.any || (!now && time < fPosted + kFrame))
		return;
	BMessage update(B_UPDATE_STATUS_BAR);
	update.AddFloat(GV_DELTA, fHeld.delta);
	if (fHeld.text.has_value())
		update.AddString(GV_TEXT, fHeld.text->c_str());
	if (fHeld.trailing.has_value())
		update.AddString(GV_TRAILING_TEXT, fHeld.trailing->c_str());
	PostMessage(&update, bar);
	fHeld = Held();
	fPosted = time;
}

void CopyWindow::_ShowCount(const char* text, uint64 count)
{
	char remaining[24];
	std::snprintf(remaining, sizeof(remaining), "%lu", static_cast<unsigned long>(count));
	_Show(0, text, remaining);
}

void CopyWindow::ItemStarted(const char* name)
{
	itemsRemaining--;
	_ShowCount(name, itemsRemaining);
}

void CopyWindow::Counting(uint64 found)
{
	_ShowCount(NULL, found);
}

void CopyWindow::Advanced(off_t amount)
{
	if (!fCountsBytes) {
		_Show(float(amount));
		return;
	}
	// One step of a whole block for every block begun.
	off_t begun = (fBytes + kBlockSize - 1) / kBlockSize;
	fBytes += amount;
	for (; begun < (fBytes + kBlockSize - 1) / kBlockSize; begun++)
		_Show(float(kBlockSize));
}

void CopyWindow::Failed(const char* path, status_t reason)
{
	// The walked folder itself is named by an empty path, or by what of it
	// failed alone.
	if (*path == '\0' || *path == ' ')
		outcome.Failed((fTopName + path).c_str(), reason);
	else
		outcome.Failed(path, reason);
}

void CopyWindow::Skipped(const char* path)
{
	outcome.Skipped(path);
}

bool CopyWindow::Cancelled()
{
	// Asked often during a long item too: what was held back is shown.
	_Post(false);
	return cancel;
}

// Copying one file, or a folder's whole tree, with the bar following.

int32 CopyWindow::RunSingleCopy(BPath* source, BDirectory* folder, const char* name)
{
	fTopName = name;
	// The file a link leads to.
	BEntry file(source->Path(), true);
	struct stat st;
	status_t status = file.GetStat(&st);
	if (status != B_OK) {
		Failed(name, status);
		return GV_NOTHING_DONE;
	}
	if (Lock()) {
		bar->SetMaxValue(float(st.st_size));
		Unlock();
	}
	_Show(0, source->Leaf(), "1");
	Show();
	fCountsBytes = true;
	fBytes = 0;
	status = BPrivate::copy_file(file, *folder, name, *this);
	fCountsBytes = false;
	_Post(true);
	if (status == B_CANCELED) {
		outcome.Stopped(("The copy was stopped: \"" + fTopName + "\" was not copied.").c_str());
		return GV_CANCELLED;
	}
	return status == B_OK ? 1 : 0;
}

int32 CopyWindow::RunTreeCopy(const entry_ref* source, const entry_ref* destination)
{
	fTopName = source->name;
	// On screen while the tree is counted, which Escape stops too.
	Show();
	_SetItems(CountEntries(source));
	BDirectory from(source);
	BDirectory to(destination);
	status_t status = B_CANCELED;
	if (!cancel) {
		status = from.InitCheck() == B_OK && to.InitCheck() == B_OK
			? BPrivate::copy_tree(from, to, *this) : from.InitCheck();
		if (status != B_OK && status != B_CANCELED)
			Failed("", status);
	}
	_Show(0, "");
	_Post(true);
	if (status != B_CANCELED)
		return GV_DONE;
	outcome.Stopped(("The copy was stopped: \"" + fTopName + "\" is incomplete.").c_str());
	return GV_CANCELLED;
}

// Moving to another volume: a copy, then the original's removal.

int32 CopyWindow::RunMoveAcross(const entry_ref* source, BDirectory* folder, const char* name,
	entry_ref* moved)
{
	Begin("Moving: ", "moved");
	fTopName = source->name;
	BEntry original(source, false);
	struct stat st;
	status_t status = original.GetStat(&st);
	BPath from;
	if (status == B_OK)
		status = original.GetPath(&from);
	if (status != B_OK) {
		Failed("", status);
		return GV_NOTHING_DONE;
	}
	BPath fromFolder;
	from.GetParent(&fromFolder);
	BEntry folderEntry;
	BPath toFolder;
	folder->GetEntry(&folderEntry);
	folderEntry.GetPath(&toFolder);

	int32 copied;
	bool isFolder = S_ISDIR(st.st_mode);
	if (isFolder) {
		BDirectory copy;
		status = folder->CreateDirectory(name, &copy);
		BEntry copyEntry;
		if (status == B_OK && (status = copy.GetEntry(&copyEntry)) == B_OK)
			status = copyEntry.GetRef(moved);
		if (status != B_OK) {
			Failed("", status);
			return GV_NOTHING_DONE;
		}
		copied = RunTreeCopy(source, moved);
	} else {
		copied = S_ISLNK(st.st_mode) ? _CopyLink(source, folder, name)
			: RunSingleCopy(&from, folder, name);
		BEntry(folder, name).GetRef(moved);
	}

	std::string quoted = std::string("\"") + source->name + "\"";
	if (copied == GV_DONE && outcome.Complete()) {
		if (_RemoveOriginal(&original, isFolder))
			return GV_DONE;
		outcome.Stopped((quoted + " was copied to " + toFolder.Path() + ", but not all of the "
			"original could be removed from " + fromFolder.Path() + ".").c_str());
		return GV_NOTHING_DONE;
	}
	// Nothing of the original goes unless all of it was copied.
	std::string stayed = quoted + " was not moved: it is still in " + fromFolder.Path();
	if (isFolder)
		stayed += std::string(", and the part copied is in ") + toFolder.Path();
	outcome.Stopped((stayed + ".").c_str());
	return copied == GV_CANCELLED ? GV_CANCELLED : GV_NOTHING_DONE;
}

int32 CopyWindow::_CopyLink(const entry_ref* source, BDirectory* folder, const char* name)
{
	BSymLink link(source);
	char target[B_PATH_NAME_LENGTH];
	ssize_t length = link.ReadLink(target, sizeof(target));
	status_t status = length < 0 ? status_t(length)
		: folder->CreateSymLink(name, target, NULL);
	if (status != B_OK) {
		Failed("", status);
		return GV_NOTHING_DONE;
	}
	return GV_DONE;
}

bool CopyWindow::_RemoveOriginal(BEntry* original, bool isFolder)
{
	if (isFolder) {
		entry_ref ref;
		original->GetRef(&ref);
		if (Lock()) {
			bar->Reset("Removing: ", " items remaining");
			Unlock();
		}
		_SetItems(fCounted);
		BDirectory folder(&ref);
		status_t status = folder.InitCheck() == B_OK
			? BPrivate::empty_folder(folder, *this) : folder.InitCheck();
		_Post(true);
		if (status != B_OK && status != B_CANCELED)
			Failed("", status);
		if (status != B_OK || !outcome.Complete())
			return false;
	}
	status_t status = original->Remove();
	if (status != B_OK)
		Failed("", status);
	return status == B_OK;
}

// Removing everything in the trash, in red.

int32 CopyWindow::EmptyTrash(const BPrivate::FolderSnapshot* only)
{
	BPath trashPath;
	if (find_directory(B_TRASH_DIRECTORY, &trashPath, false) != B_OK)
		return GV_DONE;
	BDirectory trash(trashPath.Path());
	entry_ref trashRef;
	if (trash.InitCheck() != B_OK || get_ref_for_path(trashPath.Path(), &trashRef) != B_OK)
		return GV_DONE;
	fTopName = "Trash";

	// Reset, maximum and colour in this order, each applied before the next;
	// the window shows from the reset on, while the trash is counted.
	Begin("Deleting ", "deleted");
	Show();
	_SetItems(CountEntries(&trashRef, true, only));
	if (Lock()) {
		bar->SetBarColor(kDeletingRed);
		Unlock();
	}
	bool emptied = !cancel && BPrivate::empty_folder(trash, *this, only) != B_CANCELED;
	_Post(true);
	if (emptied)
		return GV_DONE;
	outcome.Stopped("Emptying the trash was stopped: what was not deleted yet is still in "
		"the trash.");
	return GV_CANCELLED;
}
