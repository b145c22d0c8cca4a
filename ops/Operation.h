#ifndef GV_OPERATION_H
#define GV_OPERATION_H

#include <string>
#include <vector>

#include <Entry.h>
#include <Messenger.h>
#include <Rect.h>

class CopyWindow;

// A file operation that runs outside the window's thread: a copy, a move,
// a link, a paste or Empty Trash. Those whose destination lies on the same
// volume run one after another, in the order they were started, each in
// turn in the same thread; those of other volumes run beside them. One
// that has to wait shows its progress window at once, saying so.
class GvOperation {
public:
	// device is the volume the operation writes to; whyBusy, a constant
	// text, says why the entries taking part cannot change ("It is being
	// copied"); the progress window, when there is one, opens at frame;
	// window hears GV_OPERATION_ENDED when the operation is over.
	GvOperation(dev_t device, const char* whyBusy, BRect frame, const BMessenger& window);
	virtual ~GvOperation();

	// Queues operation, taken over, behind the others of its volume.
	static void Start(GvOperation* operation);
	// Why ref cannot be renamed, moved or trashed now: it, something inside
	// it or a folder it is in takes part in an operation that has not ended.
	// NULL when nothing holds it.
	static const char* WhyBusy(const entry_ref& ref);
	// The operations that have not ended, running or waiting.
	static int32 CountUnfinished();
	// Stops every operation as Escape in its progress window would.
	static void StopAll();

protected:
	// The work, in the operation's thread.
	virtual void Run() = 0;
	// The entries' names for a waiting window.
	virtual std::string Title() const = 0;

	// The progress window, made the first time it is asked for, or again
	// after it was closed; the runs show it. It closes when the operation
	// ends at the latest.
	CopyWindow* Progress();
	// Closes the progress window, if any, then tells what its last run left
	// undone.
	void CloseProgress();
	// Whether the operation was stopped, before or during its run.
	bool Stopped() const;
	// The entry at ref takes part until the operation ends.
	void TakePart(const entry_ref& ref);

	const dev_t device;
	const BMessenger window;

private:
	friend class OperationQueue;

	// Runs the operation, unless stopped already, then closes its window.
	void _RunAndEnd();

	const char* const fWhyBusy;
	const BRect fFrame;
	CopyWindow* fProgress;
	// A stop asked while no window was there to take it, or taken by a
	// window since closed.
	bool fStopped;
	// The paths of the entries taking part, each with a slash at the end.
	std::vector<std::string> fPaths;
};

#endif
