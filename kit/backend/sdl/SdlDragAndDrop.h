#ifndef KIT_BACKEND_SDL_DRAG_AND_DROP_H
#define KIT_BACKEND_SDL_DRAG_AND_DROP_H

#include <functional>
#include <memory>

#include <SDL.h>

#include "Display.h"

namespace BPrivate::X11 {

// Drags between the program and other programs, by the XDND protocol,
// version 5. Other programs' drags reach the kit's windows through a proxy
// window of the kit's own, which SDL, answering XDND on its own windows,
// leaves alone. Drags of the program's own that leave its windows are
// offered to the window of another program under the pointer. Main thread
// only.
class DragAndDrop {
public:
	DragAndDrop();
	~DragAndDrop();

	// Borrows the X connection of window, one of SDL's; a kit pixel is
	// scale pixels of the screen.
	void Connect(SDL_Window* window, int32 scale);
	// window, one of SDL's, takes drops from other programs until removed.
	void AddWindow(SDL_Window* window);
	void RemoveWindow(SDL_Window* window);

	// A drag of the program's own, whose image is image.
	void DragMoved(BPoint screenWhere, uint32 modifiers,
		const std::shared_ptr<const DragOffer>& offer, SDL_Window* image);
	// Drops on the window of another program the drag is over, when it
	// takes it; otherwise calls dropHere.
	void DragReleased(std::function<void()> dropHere);

	void Handle(const SDL_SysWMmsg& message);
	// Milliseconds until something waited for is given up; -1 for none.
	int WaitLimit() const;
	void Expire();
	void Close();

	DragAndDrop(const DragAndDrop&) = delete;
	DragAndDrop& operator=(const DragAndDrop&) = delete;

private:
	class State;
	std::unique_ptr<State> fState;
};

}

#endif
