#ifndef KIT_BACKEND_SDL_SELECTION_H
#define KIT_BACKEND_SDL_SELECTION_H

#include <functional>
#include <memory>

#include <SDL.h>

#include "Display.h"

namespace BPrivate::X11 {

using ClipboardDone = std::function<void(status_t, ClipboardFormats)>;

// One of the desktop's selections (the CLIPBOARD, or the data of a drag),
// through an unmapped window of the kit's own on SDL's X connection, whose
// events SDL hands on as SDL_SYSWMEVENT. Main thread only.
class Selection {
public:
	// takenElsewhere, when set, hears of another program taking the
	// selection from the kit.
	Selection(const char* name, std::function<void()> takenElsewhere);
	~Selection();

	// Borrows the X connection of window, one of SDL's, and takes the
	// selection for an offer made before. Until then, and off X11, offers
	// stay within the process: reads answer from them, and fail without one.
	void Connect(SDL_Window* window);
	void Offer(ClipboardFormats formats);
	// Reads one at a time; done is called once, possibly before returning.
	void Read(ClipboardDone done);
	void Handle(const SDL_SysWMmsg& message);
	// Milliseconds until the read in progress gives up on the program that
	// holds the selection, for the main loop's wait; -1 when none waits.
	int WaitLimit() const;
	// Ends the read in progress with B_TIMED_OUT once its time is up.
	void Expire();
	// Fails the reads left, destroys the kit's window and, with it, gives up
	// the selection: the main loop has ended.
	void Close();

	Selection(const Selection&) = delete;
	Selection& operator=(const Selection&) = delete;

private:
	class State;
	std::unique_ptr<State> fState;
};

}

#endif
