#include "SdlX11.h"

#include <cstdio>
#include <cstring>

#include <SDL_syswm.h>

namespace BPrivate::X11 {

namespace {

struct Native {
	::Display* display = nullptr;
	::Window window = 0;
};

Native NativeFor(SDL_Window* window)
{
	SDL_SysWMinfo info;
	SDL_VERSION(&info.version);
	if (window == nullptr || !SDL_GetWindowWMInfo(window, &info)
		|| info.subsystem != SDL_SYSWM_X11)
		return {};
	return {info.info.x11.display, info.info.x11.window};
}

int LogError(::Display* display, XErrorEvent* error)
{
	char text[256];
	XGetErrorText(display, error->error_code, text, sizeof(text));
	fprintf(stderr, "X error: %s (request %d.%d, resource 0x%lx)\n", text,
		error->request_code, error->minor_code, error->resourceid);
	return 0;
}

}

void InstallErrorHandler()
{
	const char* driver = SDL_GetCurrentVideoDriver();
	if (driver != nullptr && strcmp(driver, "x11") == 0)
		XSetErrorHandler(LogError);
}

int ConnectionFd(SDL_Window* window)
{
	Native native = NativeFor(window);
	return native.display != nullptr ? ConnectionNumber(native.display) : -1;
}

}
