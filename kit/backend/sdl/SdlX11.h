#ifndef KIT_BACKEND_SDL_X11_H
#define KIT_BACKEND_SDL_X11_H

#include <SDL.h>

// What the SDL backend does through Xlib when SDL runs on X11. On another
// video driver each call does nothing, and a compositor always manages the
// windows. Main thread only.
namespace BPrivate::X11 {

// Logs X protocol errors instead of letting Xlib end the program.
void InstallErrorHandler();
// The X connection's descriptor, to wait for events on; -1 off X11.
int ConnectionFd(SDL_Window* window);
bool WindowManagerRuns(SDL_Window* window);

}

#endif
