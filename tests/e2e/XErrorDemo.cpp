// A stray X protocol error, once the kit has opened the display: the kit
// logs it and the program goes on, where Xlib's own handler would end it.
// Prints "alive" and exits with 0 if so; run by stress.sh.

#include <cstdio>

#include <X11/Xlib.h>

#include <Application.h>
#include <Screen.h>

int main()
{
	BApplication application("application/x-vnd.Varnel-x-error-demo");
	// Opens the display.
	BScreen().Frame();
	::Display* display = XOpenDisplay(nullptr);
	if (display == nullptr)
		return 2;
	// No such window: BadWindow.
	XMapWindow(display, 0x1fffff);
	XSync(display, False);
	XCloseDisplay(display);
	printf("alive\n");
	return 0;
}
