#ifndef KIT_BACKEND_SDL_X11_H
#define KIT_BACKEND_SDL_X11_H

#include <vector>

#include <SDL.h>
#include <X11/Xlib.h>

#include <SupportDefs.h>
#include <Window.h>

// What the SDL backend does through Xlib when SDL runs on X11. On another
// video driver each call does nothing, and a compositor always manages the
// windows. Main thread only.
namespace BPrivate::X11 {

// A property of 32-bit items of window; empty when it is not there or of
// another type.
std::vector<long> LongsOf(::Display* display, ::Window window, Atom name, Atom type);
// The children of window, bottom to top; none when it has gone.
std::vector<::Window> ChildrenOf(::Display* display, ::Window window);
// Logs X protocol errors instead of letting Xlib end the program.
void InstallErrorHandler();
// The X connection's descriptor, to wait for events on; -1 off X11.
int ConnectionFd(SDL_Window* window);
bool WindowManagerRuns(SDL_Window* window);
// The desktop's Xft.dpi resource; 0 when it has none or SDL is not on X11.
double ResourceDpi();
// Tells the window manager, before window is mapped, what kind of window it
// is and what it may do with it: dialogs for the modal look, kept above
// owner when there is one, and no resizing, zooming, moving, minimising or
// closing that the window's flags forbid.
void SetWindowHints(SDL_Window* window, window_look look, uint32 flags, SDL_Window* owner);

}

#endif
