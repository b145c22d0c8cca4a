#ifndef COPY_WINDOW_H
#define COPY_WINDOW_H

#include <atomic>
#include <optional>
#include <string>

#include <FileWalks.h>
#include <Window.h>

#include "panes/Commands.h"
#include "panes/Outcome.h"

class BDirectory;
class BPath;
class BStatusBar;
class BView;
struct entry_ref;

// A small progress window with one bar, and the runs of the kit's walks
// that it shows. The window runs in its own thread and floats above the
// program's windows without holding them; a run method runs in the
// caller's, shows the window, and returns when the walk is done or was
// stopped by Escape or the window's close button. What the walk could not
// do is gathered in outcome; Close quits the window and tells it. One
// window may show several runs in turn.
class CopyWindow : public BWindow, private BPrivate::WalkProgress {
public:
	CopyWindow(BRect frame);
	~CopyWindow() override;

	// A width by 60 frame whose corner lies a quarter of window's size into
	// the visible part of origin (the window itself when NULL), wherever
	// origin is scrolled.
	static BRect FrameIn(BWindow* window, BView* origin, float width);

	void DispatchMessage(BMessage* message, BHandler* handler) override;
	// The close button stops the walk, as Escape does; the caller closes.
	bool QuitRequested() override;

	// Shows the window, saying that the work on title waits for its turn.
	void Wait(const char* title);
	// Tells what the run before left undone, if anything, then sets the bar
	// back to empty under label, for a run whose failures are told with verb.
	void Begin(const char* label, const char* verb);

	// Every entry below folder, at every depth, the folder itself not
	// counted; the window shows the count as it grows. With sameMount,
	// volumes mounted below the folder are not counted into.
	int64 CountEntries(const entry_ref* folder, bool sameMount = false,
		const BPrivate::FolderSnapshot* only = NULL);

	// Copies the file at source into folder as name, which must be free,
	// with its attributes, mode and times; the name is taken only by the
	// complete copy. 1 when copied, 3 when cancelled, else 0.
	int32 RunSingleCopy(BPath* source, BDirectory* folder, const char* name);
	// Copies the contents of folder source into the new, empty folder
	// destination: in every folder its subfolders first, each completely,
	// then its files and links. 3 when cancelled, else 1.
	int32 RunTreeCopy(const entry_ref* source, const entry_ref* destination);

	// Moves the entry at source into folder, which lies on another volume,
	// as name, which must be free: copies it as the runs above
	// do (a link as a link), then removes the original, only once all of it
	// was copied. 1 when moved, 3 when cancelled, else 0; moved is the new
	// entry whenever one was made. When not moved, outcome says what stayed
	// where.
	int32 RunMoveAcross(const entry_ref* source, BDirectory* folder, const char* name,
		entry_ref* moved);

	// Removes for good everything in the trash, or what it held when only
	// was taken; 3 when cancelled, else 1.
	int32 EmptyTrash(const BPrivate::FolderSnapshot* only = NULL);

	// Quits the window, then tells what the last run left undone.
	void Close();

	std::atomic<bool> cancel;
	uint32 itemsRemaining;
	BView* backgroundView;
	BStatusBar* bar;
	GvOutcome outcome;

protected:
	// What the walk reports.
	void ItemStarted(const char* name) override;
	void Advanced(off_t amount) override;
	void Failed(const char* path, status_t reason) override;
	void Skipped(const char* path) override;
	bool Cancelled() override;
	void Counting(uint64 found) override;

private:
	// The items to come, and the bar's maximum.
	void _SetItems(int64 count);
	// Moves the bar by delta and shows the texts given, in turn with every
	// other change the walk makes.
	void _Show(float delta, const char* text = NULL, const char* trailing = NULL);
	// Sends the bar what the walk showed since the last time, when a frame
	// has passed since then or now is true.
	void _Post(bool now);
	// A count as the trailing text, with text when given.
	void _ShowCount(const char* text, uint64 count);

	// Copies a link as a link, as name; 1 when copied, else 0.
	int32 _CopyLink(const entry_ref* source, BDirectory* folder, const char* name);
	// Removes the original of a complete move; whether all of it went.
	bool _RemoveOriginal(BEntry* original, bool isFolder);

	// The run's own item: what a failure of the walked folder itself names.
	std::string fTopName;
	// The entries the last count found.
	int64 fCounted;
	// A single file's bar moves in blocks; these are its bytes so far.
	bool fCountsBytes;
	off_t fBytes;
	// What the walk showed that the bar has not been sent yet, and when it
	// was last sent anything. The walk's thread alone uses them.
	struct Held {
		bool any = false;
		float delta = 0;
		std::optional<std::string> text;
		std::optional<std::string> trailing;
	};
	Held fHeld;
	bigtime_t fPosted;
};

#endif
