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
	// The kit's screen point for the point x, y of window, one of SDL's, in
	// the window's own pixels of the X screen.
	using ToKit = std::function<BPoint(SDL_Window* window, int x, int y)>;
	// Where the pointer of a drag of the program's own went once it left
	// SDL's sight, in the source window's own pixels: the window should
	// hear of it.
	using PointerMoved = std::function<void(SDL_Window* source, int x, int y)>;

	DragAndDrop(ToKit toKit, PointerMoved pointerMoved);
	~DragAndDrop();

	// Borrows the X connection of window, one of SDL's.
	void Connect(SDL_Window* window);
	// window, one of SDL's, takes drops from other programs until removed.
	void AddWindow(SDL_Window* window);
	void RemoveWindow(SDL_Window* window);

	// A drag of the program's own, begun in source, whose image is image,
	// moved. From then on until it is released source has the pointer, and
	// the pointer is followed wherever it goes.
	void DragMoved(const std::shared_ptr<const DragOffer>& offer, SDL_Window* source,
		SDL_Window* image);
	// The window the drag followed began in; NULL when none is followed.
	SDL_Window* Source() const;
	// True while a drag is followed, SDL's motion events being of no use:
	// looks where the pointer is.
	bool Follow();
	// Drops on the window of another program the drag is over, when it
	// takes it; over the kit's windows calls dropHere with where the
	// pointer is (screenWhere without X).
	void DragReleased(BPoint screenWhere, std::function<void(BPoint)> dropHere);

	void Handle(const SDL_SysWMmsg& message);
	// A button was pressed on the kit's windows: another program's drag,
	// which would hold the pointer, has ended, even one whose program
	// vanished without a word.
	void Pressed();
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
