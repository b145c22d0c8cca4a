#ifndef KIT_PRIVATE_DISPLAY_H
#define KIT_PRIVATE_DISPLAY_H

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include <Message.h>
#include <Messenger.h>
#include <Rect.h>
#include <Window.h>

namespace BPrivate {

// What the desktop's clipboard holds: MIME types and their bytes, in the
// order offered. Plain text is "text/plain", in UTF-8.
using ClipboardFormats = std::vector<std::pair<std::string, std::string>>;

// The formats the kit reads from the clipboard: those file managers
// exchange, and text.
inline const char* const kClipboardReadFormats[] = {
	"x-special/gnome-copied-files", "text/uri-list", "application/x-kde-cutselection",
	"text/plain"};

// Called by drivers when another program takes the clipboard: the kit tells
// the clipboard's watchers.
void ClipboardTakenElsewhere();

// The B_MIME_TYPE fields of message, the formats the clipboard and drags
// offer other programs.
ClipboardFormats MimeFormatsOf(const BMessage& message);

struct DisplayWindow;

// What a drag of the program's own offers the windows of other programs.
struct DragOffer {
	ClipboardFormats formats;
	// The window the drag began in, which hears of the pointer until the
	// drag ends, and the drag's image, which follows the pointer and is no
	// target.
	std::shared_ptr<DisplayWindow> source;
	std::shared_ptr<DisplayWindow> image;
};

// What the display knows of a window. The window's thread presents frames
// into it; the driver shows them, possibly from another thread.
struct DisplayWindow {
	DisplayWindow(const BWindow* owner, BMessenger target)
		: owner(owner), target(target) {}

	// Identity only: the window may be gone, never dereference it.
	const BWindow* const owner;
	// Where input for the window goes.
	const BMessenger target;

	mutable std::mutex lock;
	// Guarded by lock. The last presented frame, rows of B_RGB32 pixels,
	// with the border the kit draws around the content.
	std::vector<uint32> pixels;
	int32 width = 0;
	int32 height = 0;
	// The content, without the border.
	BRect frame;
	// Pixels of border on each side of frame.
	int32 border = 0;
	// The smallest frame the window may be given, as bounds' width and height.
	float minWidth = 0;
	float minHeight = 0;
	// Valid UTF-8, the only text the display takes.
	std::string title;
	window_look look = B_TITLED_WINDOW_LOOK;
	window_feel feel = B_NORMAL_WINDOW_FEEL;
	uint32 flags = 0;
	bool visible = false;
	// The window that was active when this one was shown: it takes the
	// keyboard back when this one closes.
	std::weak_ptr<DisplayWindow> opener;
};

// The driver table of a display backend. Every entry may be called from any
// thread; a driver that must work in one thread forwards the call there.
class DisplayDriver {
public:
	virtual ~DisplayDriver() = default;

	virtual void CreateWindow(const std::shared_ptr<DisplayWindow>& window) = 0;
	virtual void DestroyWindow(const std::shared_ptr<DisplayWindow>& window) = 0;
	// Title, frame or visibility changed.
	virtual void UpdateWindow(const std::shared_ptr<DisplayWindow>& window) = 0;
	// Raises the window and gives it the keyboard.
	virtual void ActivateWindow(const std::shared_ptr<DisplayWindow>& window) = 0;
	// pixels holds a new frame.
	virtual void Present(const std::shared_ptr<DisplayWindow>& window) = 0;
	virtual BRect ScreenFrame() = 0;
	// What the desktop's panels leave of the screen for windows.
	virtual BRect WorkArea() = 0;
	// Makes formats the desktop's clipboard, held by this program until
	// another takes it; empty formats leave the clipboard empty.
	virtual void OfferClipboard(ClipboardFormats formats) = 0;
	// Reads those of kClipboardReadFormats the clipboard offers (others may
	// come too: the kit keeps only those) and calls
	// done once, from any thread and possibly before returning: B_OK with
	// them (none when the clipboard is empty), or why they could not be read.
	virtual void ReadClipboard(std::function<void(status_t, ClipboardFormats)> done) = 0;
	// A drag of the program's own moved: over another program's window
	// that takes drops, it is offered there, with the action the modifier
	// keys ask for.
	virtual void DragMoved(const std::shared_ptr<const DragOffer>& offer) = 0;
	// The drag was released at screenWhere, as far as the program's windows
	// know: the window of another program under the pointer, when it took
	// the drag, gets the drop; over the program's own windows dropHere is
	// called, from any thread, with where the pointer is, to drop it there.
	virtual void DragReleased(BPoint screenWhere, std::function<void(BPoint)> dropHere) = 0;
};

// NULL when there is no display to open.
std::unique_ptr<DisplayDriver> CreateSdlDriver();
std::unique_ptr<DisplayDriver> CreateHeadlessDriver();

// The kit's side of the display: the driver chosen for this process (SDL,
// or headless when VARNEL_BACKEND=headless; a process whose display cannot
// be opened ends with status 1), the windows in stacking order and the state of the pointer
// and the keyboard. Drivers turn their events into the platform's messages
// through the Post functions.
class Display {
public:
	static Display& Default();

	DisplayDriver& Driver() { return *fDriver; }

	void AddWindow(const std::shared_ptr<DisplayWindow>& window);
	// A window that goes while it is the active one hands the keyboard back
	// to its opener, as one that is hidden does (WindowHidden).
	void RemoveWindow(const std::shared_ptr<DisplayWindow>& window);
	// Call before the window is published as visible: the active window
	// becomes its opener.
	void WindowShown(const std::shared_ptr<DisplayWindow>& window);
	// Call once the window is published as hidden.
	void WindowHidden(const std::shared_ptr<DisplayWindow>& window);
	// Front to back.
	std::vector<std::shared_ptr<DisplayWindow>> Windows() const;
	std::shared_ptr<DisplayWindow> Find(const BWindow* owner) const;
	// Records that window became the active one: front of the list, and
	// B_WINDOW_ACTIVATED to it and to the one that was active before.
	void SetActiveWindow(const std::shared_ptr<DisplayWindow>& window);

	uint32 Modifiers() const;
	void SetModifiers(uint32 modifiers);
	void GetPointer(BPoint* screenWhere, uint32* buttons) const;

	// where is in the window's coordinates. Input that a modal window
	// blocks is dropped. While a menu window is shown, it takes the input of
	// every window, as a pointer and keyboard grab would.
	void PostMouse(const DisplayWindow& window, uint32 what, BPoint where,
		uint32 buttons, int32 clicks);
	void PostWheel(const DisplayWindow& window, float dx, float dy);
	// bytes is UTF-8; key the raw key code; rawChar the unmodified character.
	void PostKey(const DisplayWindow& window, uint32 what, const char* bytes,
		int32 key, int32 rawChar);

private:
	Display();
	bool _Blocked(const DisplayWindow& window) const;
	std::shared_ptr<DisplayWindow> _ShownOpener(const DisplayWindow& window) const;
	std::shared_ptr<DisplayWindow> _OpenMenu() const;

	std::unique_ptr<DisplayDriver> fDriver;

	mutable std::mutex fLock;
	std::vector<std::shared_ptr<DisplayWindow>> fWindows;
	const DisplayWindow* fActive = nullptr;
	uint32 fModifiers = 0;
	BPoint fPointer;
	uint32 fButtons = 0;
};

}

#endif
