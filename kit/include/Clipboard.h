#ifndef _CLIPBOARD_H
#define _CLIPBOARD_H

#include <Messenger.h>
#include <SupportDefs.h>

#include <memory>

class BMessage;

// The desktop's clipboard (the X11 CLIPBOARD selection). Data() holds one
// field per format, named by its MIME type, of type B_MIME_TYPE; plain text
// is "text/plain" in UTF-8. Lock() reads what the clipboard holds now: the
// formats file managers exchange ("x-special/gnome-copied-files",
// "text/uri-list", "application/x-kde-cutselection") and text. Commit()
// offers Data() to every program, until another program takes the
// clipboard; committing nothing empties the clipboard, whoever held it.
// Watchers get B_CLIPBOARD_CHANGED whenever it changes, here or in another
// program.
class BClipboard {
public:
	explicit BClipboard(const char* name, bool transient = false);
	~BClipboard();

	const char* Name() const;

	uint32 LocalCount() const;
	uint32 SystemCount() const;
	status_t StartWatching(BMessenger target);
	status_t StopWatching(BMessenger target);

	bool Lock();
	void Unlock();
	bool IsLocked() const;

	// These need the lock.
	status_t Clear();
	status_t Commit();
	status_t Commit(bool failIfChanged);
	status_t Revert();
	BMessage* Data() const;
	// B_OK, or why the last Lock() could not read the clipboard (another
	// program holds it and did not answer): Data() is then empty.
	status_t ReadStatus() const;

	BClipboard(const BClipboard&) = delete;
	BClipboard& operator=(const BClipboard&) = delete;

	struct Shared;

private:
	status_t _Read();

	std::unique_ptr<Shared> fShared;
};

extern BClipboard* be_clipboard;

#endif
