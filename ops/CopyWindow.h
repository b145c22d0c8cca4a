#ifndef COPY_WINDOW_H
#define COPY_WINDOW_H

#include <atomic>

#include <Window.h>

class BDirectory;
class BFile;
class BPath;
class BStatusBar;
class BView;
struct entry_ref;

// A small progress window with one bar, and the engine whose long walks it
// shows. A run method shows the window once the bar reads what the run does,
// so its first frame already does. The window runs in its own thread; the
// walk runs in the caller's, reads the cancel flag that Escape sets between
// two items, and returns when it is done. The caller then locks and quits the
// window.
class CopyWindow : public BWindow {
public:
	CopyWindow(BRect frame);
	~CopyWindow() override;

	void MessageReceived(BMessage* message) override;

	// Every entry below folder, at every depth, the folder itself not counted.
	int64 CountEntries(const entry_ref* folder);

	// Copies the file at source into destination, created and open for
	// writing, with its attributes. 1 when copied; 0 when the source cannot
	// be opened or its data could not all be written, in which case the
	// caller removes the destination.
	int32 RunSingleCopy(BPath* source, BFile* destination);
	// Data in 64 KiB blocks, then every attribute with its type; report
	// posts one bar step per block. False when the data was cut short.
	bool CopyOneFile(BFile* source, BFile* destination, bool report);
	// Copies the contents of folder source into the new, empty folder
	// destination: in every folder its subfolders first, each completely,
	// then its files and links. 3 when cancelled, else 1.
	int32 RunTreeCopy(const entry_ref* source, const entry_ref* destination);
	int32 CopyDirectory(const entry_ref* source, const entry_ref* destination);
	void CopySubdirs(BDirectory* source, BDirectory* destination);
	void CopyFiles(BDirectory* source, BDirectory* destination);

	// Removes everything in the trash for good; 3 when cancelled, else 1.
	int32 EmptyTrash();
	int32 DeleteDirectory(const entry_ref* folder);
	void DeleteSubdirs(BDirectory* folder);
	void DeleteFiles(BDirectory* folder);

	std::atomic<bool> cancel;
	uint32 itemsRemaining;
	BView* backgroundView;
	BStatusBar* bar;

private:
	// Shows the item about to be handled and counts it down.
	void ShowItem(const char* name);
	// Adds delta to the bar, in the window's thread.
	void Advance(float delta);
};

#endif
