#include "SdlX11.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xresource.h>
#include <X11/Xutil.h>

namespace BPrivate::X11 {

namespace {

// The fields of _MOTIF_WM_HINTS, as window managers read them.
constexpr unsigned long kHintsFunctions = 1 << 0;
constexpr unsigned long kHintsDecorations = 1 << 1;
constexpr unsigned long kFunctionResize = 1 << 1;
constexpr unsigned long kFunctionMove = 1 << 2;
constexpr unsigned long kFunctionMinimize = 1 << 3;
constexpr unsigned long kFunctionMaximize = 1 << 4;
constexpr unsigned long kFunctionClose = 1 << 5;

struct MotifHints {
	unsigned long flags;
	unsigned long functions;
	unsigned long decorations;
	long inputMode;
	unsigned long status;
};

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

std::vector<long> LongsOf(::Display* display, ::Window window, Atom name, Atom type)
{
	Atom actual;
	int format;
	unsigned long count;
	unsigned long left;
	unsigned char* data = nullptr;
	std::vector<long> values;
	if (XGetWindowProperty(display, window, name, 0, 1024, False, type, &actual, &format,
			&count, &left, &data) == Success
		&& actual == type && format == 32) {
		const long* items = reinterpret_cast<const long*>(data);
		values.assign(items, items + count);
	}
	if (data != nullptr)
		XFree(data);
	return values;
}

std::vector<::Window> ChildrenOf(::Display* display, ::Window window)
{
	::Window root;
	::Window parent;
	::Window* children = nullptr;
	unsigned int count = 0;
	std::vector<::Window> found;
	if (XQueryTree(display, window, &root, &parent, &children, &count) != 0 && children != nullptr)
		found.assign(children, children + count);
	if (children != nullptr)
		XFree(children);
	return found;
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

double ResourceDpi()
{
	const char* driver = SDL_GetCurrentVideoDriver();
	if (driver == nullptr || strcmp(driver, "x11") != 0)
		return 0;
	// No window of SDL's exists yet to borrow its connection from.
	::Display* display = XOpenDisplay(nullptr);
	if (display == nullptr)
		return 0;
	double dpi = 0;
	if (const char* resources = XResourceManagerString(display)) {
		XrmInitialize();
		XrmDatabase database = XrmGetStringDatabase(resources);
		char* type = nullptr;
		XrmValue value;
		if (database != nullptr
			&& XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &value)
			&& value.addr != nullptr)
			dpi = strtod(value.addr, nullptr);
		if (database != nullptr)
			XrmDestroyDatabase(database);
	}
	XCloseDisplay(display);
	return dpi;
}

bool WindowManagerRuns(SDL_Window* window)
{
	Native native = NativeFor(window);
	if (native.display == nullptr)
		return true;
	::Window root = DefaultRootWindow(native.display);
	std::vector<long> checks = LongsOf(native.display, root,
		XInternAtom(native.display, "_NET_SUPPORTING_WM_CHECK", False), XA_WINDOW);
	if (checks.empty() || checks[0] == 0)
		return false;
	::Window check = ::Window(checks[0]);
	// One that has gone leaves its property on the root window behind; the
	// window it names was its own, a child of the root.
	std::vector<::Window> children = ChildrenOf(native.display, root);
	return std::find(children.begin(), children.end(), check) != children.end();
}

void SetWindowHints(SDL_Window* window, window_look look, uint32 flags, SDL_Window* owner)
{
	Native native = NativeFor(window);
	if (native.display == nullptr)
		return;
	::Display* display = native.display;
	if (look == B_MODAL_WINDOW_LOOK) {
		Atom dialog = XInternAtom(display, "_NET_WM_WINDOW_TYPE_DIALOG", False);
		XChangeProperty(display, native.window,
			XInternAtom(display, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 32, PropModeReplace,
			reinterpret_cast<unsigned char*>(&dialog), 1);
		if (Native ownerNative = NativeFor(owner); ownerNative.display == display)
			XSetTransientForHint(display, native.window, ownerNative.window);
	}

	Uint32 sdlFlags = SDL_GetWindowFlags(window);
	bool resizable = (sdlFlags & SDL_WINDOW_RESIZABLE) != 0;
	MotifHints hints = {};
	hints.flags = kHintsFunctions;
	hints.functions = (resizable ? kFunctionResize : 0)
		| (resizable && (flags & B_NOT_ZOOMABLE) == 0 ? kFunctionMaximize : 0)
		| ((flags & B_NOT_MOVABLE) == 0 ? kFunctionMove : 0)
		| ((flags & B_NOT_MINIMIZABLE) == 0 ? kFunctionMinimize : 0)
		| ((flags & B_NOT_CLOSABLE) == 0 ? kFunctionClose : 0);
	// SDL asks for no decorations through the same property.
	if ((sdlFlags & SDL_WINDOW_BORDERLESS) != 0)
		hints.flags |= kHintsDecorations;
	Atom motif = XInternAtom(display, "_MOTIF_WM_HINTS", False);
	XChangeProperty(display, native.window, motif, motif, 32, PropModeReplace,
		reinterpret_cast<unsigned char*>(&hints), 5);
}

}
