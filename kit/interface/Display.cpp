#include "Display.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <unistd.h>

#include <AppDefs.h>
#include <Font.h>
#include <Message.h>
#include <OS.h>

#include "WindowHooks.h"

namespace BPrivate {

namespace {

bool Floats(window_feel feel)
{
	return feel == B_FLOATING_APP_WINDOW_FEEL || feel == B_FLOATING_ALL_WINDOW_FEEL
		|| feel == B_MODAL_APP_WINDOW_FEEL || feel == B_MODAL_ALL_WINDOW_FEEL
		|| feel == kMenuWindowFeel;
}

bool IsModal(window_feel feel)
{
	return feel == B_MODAL_APP_WINDOW_FEEL || feel == B_MODAL_ALL_WINDOW_FEEL;
}

void PostActivation(const DisplayWindow& window, bool active)
{
	BMessage message(B_WINDOW_ACTIVATED);
	message.AddInt64("when", system_time());
	message.AddBool("active", active);
	window.target.SendMessage(&message);
}

}

Display& Display::Default()
{
	// Never destroyed: window threads may still report to it at exit.
	static Display* display = new Display;
	return *display;
}

Display::Display()
{
	const char* forced = getenv("VARNEL_BACKEND");
	if (forced != nullptr && strcmp(forced, "headless") == 0) {
		fDriver = CreateHeadlessDriver();
		return;
	}
	// Fontconfig reads its configuration and the faces load while SDL
	// connects to the X server and reads the input method's tables: the
	// first frame needs both.
	std::thread fonts([] {
		font_height height;
		be_plain_font->GetHeight(&height);
		be_bold_font->GetHeight(&height);
	});
	fDriver = CreateSdlDriver();
	fonts.join();
	if (fDriver == nullptr) {
		// A program without a window would run unseen forever. No window
		// thread runs yet, and nothing of the kit's needs tearing down.
		const char* display = getenv("DISPLAY");
		fprintf(stderr, "%s: no display could be opened (DISPLAY is %s%s%s).\n",
			program_invocation_short_name, display != nullptr ? "\"" : "unset",
			display != nullptr ? display : "", display != nullptr ? "\"" : "");
		_exit(1);
	}
}

void Display::AddWindow(const std::shared_ptr<DisplayWindow>& window)
{
	std::lock_guard<std::mutex> guard(fLock);
	fWindows.insert(fWindows.begin(), window);
}

void Display::RemoveWindow(const std::shared_ptr<DisplayWindow>& window)
{
	std::shared_ptr<DisplayWindow> opener;
	{
		std::lock_guard<std::mutex> guard(fLock);
		std::erase(fWindows, window);
		// The windows it opened pass to its own opener.
		std::weak_ptr<DisplayWindow> inherited;
		{
			std::lock_guard<std::mutex> windowGuard(window->lock);
			inherited = window->opener;
		}
		for (const auto& each : fWindows) {
			std::lock_guard<std::mutex> eachGuard(each->lock);
			if (each->opener.lock() == window)
				each->opener = inherited;
		}
		if (fActive == window.get()) {
			fActive = nullptr;
			opener = _ShownOpener(*window);
		}
	}
	if (opener != nullptr)
		fDriver->ActivateWindow(opener);
}

void Display::WindowShown(const std::shared_ptr<DisplayWindow>& window)
{
	std::shared_ptr<DisplayWindow> active;
	{
		std::lock_guard<std::mutex> guard(fLock);
		for (const auto& each : fWindows) {
			if (each.get() == fActive)
				active = each;
		}
	}
	if (active == nullptr || active == window)
		return;
	std::lock_guard<std::mutex> guard(window->lock);
	window->opener = active;
}

void Display::WindowHidden(const std::shared_ptr<DisplayWindow>& window)
{
	std::shared_ptr<DisplayWindow> opener;
	{
		std::lock_guard<std::mutex> guard(fLock);
		if (fActive == window.get())
			opener = _ShownOpener(*window);
	}
	// Without a window manager, nobody else would: the keyboard would go
	// nowhere.
	if (opener != nullptr)
		fDriver->ActivateWindow(opener);
}

std::vector<std::shared_ptr<DisplayWindow>> Display::Windows() const
{
	std::lock_guard<std::mutex> guard(fLock);
	return fWindows;
}

std::shared_ptr<DisplayWindow> Display::Find(const BWindow* owner) const
{
	std::lock_guard<std::mutex> guard(fLock);
	for (const auto& window : fWindows) {
		if (window->owner == owner)
			return window;
	}
	return nullptr;
}

void Display::SetActiveWindow(const std::shared_ptr<DisplayWindow>& window)
{
	const DisplayWindow* previous;
	{
		std::lock_guard<std::mutex> guard(fLock);
		previous = fActive;
		// A window already taken off the display may still hear of the focus
		// before its native window goes; it must not become the active one,
		// which would outlive it.
		auto found = std::find(fWindows.begin(), fWindows.end(), window);
		if (previous == window.get() || found == fWindows.end())
			return;
		fActive = window.get();
		std::rotate(fWindows.begin(), found, found + 1);
		// Posting under the lock keeps previous alive meanwhile.
		if (previous != nullptr)
			PostActivation(*previous, false);
	}
	PostActivation(*window, true);
}

uint32 Display::Modifiers() const
{
	std::lock_guard<std::mutex> guard(fLock);
	return fModifiers;
}

void Display::SetModifiers(uint32 modifiers)
{
	std::lock_guard<std::mutex> guard(fLock);
	fModifiers = modifiers;
}

void Display::GetPointer(BPoint* screenWhere, uint32* buttons) const
{
	std::lock_guard<std::mutex> guard(fLock);
	*screenWhere = fPointer;
	*buttons = fButtons;
}

bool Display::_Blocked(const DisplayWindow& window) const
{
	window_feel feel;
	{
		std::lock_guard<std::mutex> guard(window.lock);
		feel = window.feel;
	}
	if (Floats(feel))
		return false;
	for (const auto& other : fWindows) {
		std::lock_guard<std::mutex> guard(other->lock);
		if (other.get() != &window && other->visible && IsModal(other->feel))
			return true;
	}
	return false;
}

// The nearest opener up the chain that is still on the display and shown;
// the caller holds fLock.
std::shared_ptr<DisplayWindow> Display::_ShownOpener(const DisplayWindow& window) const
{
	std::shared_ptr<DisplayWindow> opener;
	{
		std::lock_guard<std::mutex> guard(window.lock);
		opener = window.opener.lock();
	}
	// Openers can form a loop when windows are shown again later.
	for (size_t step = 0; opener != nullptr && step <= fWindows.size(); step++) {
		bool listed = std::find(fWindows.begin(), fWindows.end(), opener) != fWindows.end();
		std::shared_ptr<DisplayWindow> next;
		{
			std::lock_guard<std::mutex> guard(opener->lock);
			if (listed && opener->visible)
				return opener;
			next = opener->opener.lock();
		}
		opener = std::move(next);
	}
	return nullptr;
}

// The frontmost shown menu window; the caller holds fLock.
std::shared_ptr<DisplayWindow> Display::_OpenMenu() const
{
	for (const auto& window : fWindows) {
		std::lock_guard<std::mutex> guard(window->lock);
		if (window->visible && window->feel == kMenuWindowFeel)
			return window;
	}
	return nullptr;
}

void Display::PostMouse(const DisplayWindow& origin, uint32 what, BPoint where,
	uint32 buttons, int32 clicks)
{
	BPoint screen;
	{
		std::lock_guard<std::mutex> guard(origin.lock);
		screen = where + origin.frame.LeftTop();
	}
	uint32 modifiers;
	std::shared_ptr<DisplayWindow> menu;
	{
		std::lock_guard<std::mutex> guard(fLock);
		fPointer = screen;
		fButtons = buttons;
		modifiers = fModifiers;
		menu = _OpenMenu();
		if (what == B_MOUSE_DOWN && menu == nullptr && _Blocked(origin))
			return;
	}
	const DisplayWindow& window = menu != nullptr ? *menu : origin;
	if (menu != nullptr) {
		std::lock_guard<std::mutex> guard(menu->lock);
		where = screen - menu->frame.LeftTop();
	}
	BMessage message(what);
	message.AddInt64("when", system_time());
	message.AddPoint("where", where);
	message.AddPoint("screen_where", screen);
	message.AddInt32("buttons", int32(buttons));
	message.AddInt32("modifiers", int32(modifiers));
	if (what == B_MOUSE_DOWN)
		message.AddInt32("clicks", clicks);
	window.target.SendMessage(&message);
}

void Display::PostWheel(const DisplayWindow& window, float dx, float dy)
{
	{
		std::lock_guard<std::mutex> guard(fLock);
		if (_OpenMenu() != nullptr || _Blocked(window))
			return;
	}
	BMessage message(B_MOUSE_WHEEL_CHANGED);
	message.AddInt64("when", system_time());
	message.AddFloat("be:wheel_delta_x", dx);
	message.AddFloat("be:wheel_delta_y", dy);
	window.target.SendMessage(&message);
}

void Display::PostKey(const DisplayWindow& origin, uint32 what, const char* bytes,
	int32 key, int32 rawChar)
{
	uint32 modifiers;
	std::shared_ptr<DisplayWindow> menu;
	{
		std::lock_guard<std::mutex> guard(fLock);
		menu = _OpenMenu();
		if (menu == nullptr && _Blocked(origin))
			return;
		modifiers = fModifiers;
	}
	const DisplayWindow& window = menu != nullptr ? *menu : origin;
	BMessage message(what);
	message.AddInt64("when", system_time());
	message.AddInt32("modifiers", int32(modifiers));
	message.AddInt32("key", key);
	message.AddInt32("raw_char", rawChar);
	message.AddInt8("byte", int8(bytes[0]));
	message.AddString("bytes", bytes);
	window.target.SendMessage(&message);
}

}
