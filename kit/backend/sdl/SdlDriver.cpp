#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <vector>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <AppDefs.h>
#include <Application.h>
#include <InterfaceDefs.h>
#include <Message.h>

#include "AppResources.h"
#include "Display.h"
#include "MainLoop.h"
#include "SdlDragAndDrop.h"
#include "SdlKeys.h"
#include "SdlScale.h"
#include "SdlSelection.h"
#include "SdlX11.h"
#include "TypeIcons.h"
#include "WindowHooks.h"

namespace BPrivate {

namespace {

constexpr Uint16 kShortcutMods = KMOD_CTRL | KMOD_ALT | KMOD_GUI;

enum class Command {
	kCreate,
	kDestroy,
	kUpdate,
	kActivate,
	kPresent,
	kOfferClipboard,
	kReadClipboard,
	kDragMoved,
	kDragReleased
};

// Each command sets the fields it uses.
struct Request {
	Command command;
	std::shared_ptr<DisplayWindow> window = {};
	// What kOfferClipboard offers.
	ClipboardFormats formats = {};
	// Where kReadClipboard answers.
	X11::ClipboardDone done = {};
	// What the drag of kDragMoved offers.
	std::shared_ptr<const DragOffer> offer = {};
	// Where kDragReleased was released, as the windows know it, and what it
	// calls when the drop is the program's own.
	BPoint where = {};
	std::function<void(BPoint)> dropHere = {};
};

struct NativeWindow {
	std::shared_ptr<DisplayWindow> window;
	SDL_Window* sdl = nullptr;
	// The kit's border around the content, part of the SDL window.
	int32 border = 0;
	bool avoidsFocus = false;
};

// Writes the frame's top left width x height pixels into surface, each as a
// scale x scale block: the frame converted one row at a time, each
// enlarged row copied scale times.
void Enlarge(const uint32* frame, int32 frameWidth, int width, int height, int32 scale,
	SDL_Surface* surface)
{
	const int bytes = surface->format->BytesPerPixel;
	std::vector<uint8> row(size_t(width) * bytes);
	for (int y = 0; y < height; y++) {
		SDL_ConvertPixels(width, 1, SDL_PIXELFORMAT_ARGB8888, frame + size_t(y) * frameWidth,
			frameWidth * 4, surface->format->format, row.data(), width * bytes);
		uint8* first = static_cast<uint8*>(surface->pixels) + size_t(y) * scale * surface->pitch;
		uint8* out = first;
		for (int x = 0; x < width; x++) {
			for (int32 copy = 0; copy < scale; copy++, out += bytes)
				memcpy(out, row.data() + size_t(x) * bytes, bytes);
		}
		for (int32 copy = 1; copy < scale; copy++)
			memcpy(first + size_t(copy) * surface->pitch, first, size_t(width) * scale * bytes);
	}
}

// SDL wants its video calls in one thread, the main one: window threads
// queue requests and wake the main loop to run them through a descriptor of
// its own. They never call SDL, not even SDL_PushEvent: while the main loop
// waits in SDL, that sends an X event to one of SDL's windows from the
// calling thread, which races with the main thread destroying that window.
class SdlDriver : public DisplayDriver {
public:
	~SdlDriver() override;
	bool Init();

	void CreateWindow(const std::shared_ptr<DisplayWindow>& window) override
	{
		_Request({.command = Command::kCreate, .window = window});
	}
	void DestroyWindow(const std::shared_ptr<DisplayWindow>& window) override
	{
		_Request({.command = Command::kDestroy, .window = window});
	}
	void UpdateWindow(const std::shared_ptr<DisplayWindow>& window) override
	{
		_Request({.command = Command::kUpdate, .window = window});
	}
	void ActivateWindow(const std::shared_ptr<DisplayWindow>& window) override
	{
		_Request({.command = Command::kActivate, .window = window});
	}
	void Present(const std::shared_ptr<DisplayWindow>& window) override
	{
		_Request({.command = Command::kPresent, .window = window});
	}
	BRect ScreenFrame() override { return fScreen; }
	BRect WorkArea() override { return fWorkArea; }
	void OfferClipboard(ClipboardFormats formats) override
	{
		_Request({.command = Command::kOfferClipboard, .formats = std::move(formats)});
	}
	void ReadClipboard(X11::ClipboardDone done) override
	{
		Request request{.command = Command::kReadClipboard, .done = std::move(done)};
		if (!_Request(std::move(request)))
			request.done(B_ERROR, {});
	}
	void DragMoved(const std::shared_ptr<const DragOffer>& offer) override
	{
		_Request({.command = Command::kDragMoved, .offer = offer});
	}
	void DragReleased(BPoint screenWhere, std::function<void(BPoint)> dropHere) override
	{
		Request request{.command = Command::kDragReleased, .where = screenWhere,
			.dropHere = std::move(dropHere)};
		if (!_Request(std::move(request)))
			request.dropHere(screenWhere);
	}

	void Run(BApplication* application);
	void Wake();

private:
	// Between the kit's pixels and the screen's, fScale times smaller.
	int _ToScreen(float value) const { return int(value) * fScale; }
	float _FromScreen(int value) const { return std::floor(float(value) / fScale); }

	// False for a read once the main loop has ended, which nothing would
	// answer: request is left as it was.
	bool _Request(Request&& request);
	void _RunRequests();
	void _Wait();
	void _LoadIcon();
	void _Create(const std::shared_ptr<DisplayWindow>& window);
	void _Update(const NativeWindow& native);
	void _Show(const NativeWindow& native);
	void _Activate(const NativeWindow& native);
	void _Present(const NativeWindow& native);
	NativeWindow* _Native(const DisplayWindow* window);
	// NULL when window is none of the driver's.
	SDL_Window* _Sdl(const DisplayWindow* window);
	// The point x, y of the SDL window's own pixels in the kit's window.
	BPoint _InWindow(const NativeWindow& native, int x, int y) const;
	// The kit's screen point for x, y of window's own pixels.
	BPoint _KitPoint(SDL_Window* window, int x, int y);
	// The pointer of a drag left SDL's sight: the kit hears from here.
	void _DragPointerMoved(SDL_Window* source, int x, int y);
	NativeWindow* _NativeFor(Uint32 windowID);
	void _Handle(const SDL_Event& event);
	void _HandleWindowEvent(NativeWindow& native, const SDL_WindowEvent& event);
	void _HandleKey(const SDL_KeyboardEvent& event);
	const DisplayWindow* _KeyTarget(Uint32 windowID);

	// Set once by Init.
	BRect fScreen;
	BRect fWorkArea;
	int32 fScale = 1;
	int fWakeFd = -1;
	// The program's icon for the task bar, over fIconPixels; null without one.
	std::vector<uint8> fIconPixels;
	SDL_Surface* fIcon = nullptr;
	// VARNEL_EXIT_ON_FIRST_FRAME: the program ends as soon as its first frame
	// is on the screen, so that a benchmark can time the start-up from outside.
	bool fExitOnFirstFrame = false;

	std::mutex fLock;
	std::deque<Request> fRequests;
	bool fWakePending = false;
	// Between the end of Run and the next.
	bool fEnded = false;

	// Main thread only.
	// The display connection's descriptor, known once a window exists.
	int fDisplayFd = -1;
	std::map<Uint32, NativeWindow> fWindows;
	X11::Selection fClipboard{"CLIPBOARD", ClipboardTakenElsewhere};
	X11::DragAndDrop fDragAndDrop{
		[this](SDL_Window* window, int x, int y) { return _KitPoint(window, x, y); },
		[this](SDL_Window* source, int x, int y) { _DragPointerMoved(source, x, y); }};
	uint32 fButtons = 0;
	int32 fPendingKey = 0;
};

SdlDriver::~SdlDriver()
{
	SDL_FreeSurface(fIcon);
	if (fWakeFd >= 0)
		close(fWakeFd);
}

bool SdlDriver::Init()
{
	SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
	// Without an X server SDL would pick its offscreen driver, which shows
	// nothing; the kit's X11 work needs the x11 one anyway.
	SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
	// Frames are drawn by the kit and only copied to the screen: the plain
	// X11 framebuffer does that without OpenGL, which may be missing or slow.
	SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
	SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
	SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
	if (SDL_Init(SDL_INIT_VIDEO) != 0)
		return false;
	SDL_Rect bounds;
	fWakeFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
	if (fWakeFd < 0 || SDL_GetDisplayBounds(0, &bounds) != 0) {
		SDL_Quit();
		return false;
	}
	// The screen less the desktop's panels, where they say so.
	SDL_Rect usable;
	if (SDL_GetDisplayUsableBounds(0, &usable) != 0)
		usable = bounds;
	std::string warning;
	std::string note;
	fScale = ChooseScale(getenv("VARNEL_SCALE"), getenv("GDK_SCALE"), X11::ResourceDpi(),
		&warning);
	fScale = FitScale(fScale, usable.w, usable.h, &note);
	for (const std::string& text : {warning, note}) {
		if (!text.empty())
			fprintf(stderr, "%s\n", text.c_str());
	}
	// The kit lays its windows out on a screen as many times smaller, and
	// keeps them off the panels' pixels.
	fScreen = BRect(_FromScreen(bounds.x), _FromScreen(bounds.y),
		_FromScreen(bounds.x + bounds.w) - 1, _FromScreen(bounds.y + bounds.h) - 1);
	fWorkArea = BRect(-_FromScreen(-usable.x), -_FromScreen(-usable.y),
		_FromScreen(usable.x + usable.w) - 1, _FromScreen(usable.y + usable.h) - 1);
	X11::InstallErrorHandler();
	// The clipboard's and the drags' X events come this way. SDL's own
	// drops would answer other programs' drags too, without a position.
	SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
	for (Uint32 drop : {SDL_DROPFILE, SDL_DROPTEXT, SDL_DROPBEGIN, SDL_DROPCOMPLETE})
		SDL_EventState(drop, SDL_DISABLE);
	_LoadIcon();
	SDL_StartTextInput();
	fExitOnFirstFrame = getenv("VARNEL_EXIT_ON_FIRST_FRAME") != nullptr;
	return true;
}

void SdlDriver::_LoadIcon()
{
	const void* data;
	size_t size;
	int32 width;
	int32 height;
	if (FindAppResource(kWindowIconResource, &data, &size)
		&& DecodePngRgba(data, size, &fIconPixels, &width, &height)) {
		fIcon = SDL_CreateRGBSurfaceWithFormatFrom(fIconPixels.data(), width, height, 32,
			width * 4, SDL_PIXELFORMAT_RGBA32);
	}
}

bool SdlDriver::_Request(Request&& request)
{
	std::lock_guard<std::mutex> guard(fLock);
	if (fEnded && (request.command == Command::kReadClipboard
			|| request.command == Command::kDragReleased))
		return false;
	for (Request& queued : fRequests) {
		if (request.command == Command::kPresent && queued.command == Command::kPresent
			&& queued.window == request.window)
			return true;
		// Only the drag's last place matters.
		if (request.command == Command::kDragMoved && queued.command == Command::kDragMoved) {
			queued = std::move(request);
			return true;
		}
	}
	fRequests.push_back(std::move(request));
	if (!fWakePending) {
		fWakePending = true;
		Wake();
	}
	return true;
}

void SdlDriver::Wake()
{
	uint64_t one = 1;
	while (write(fWakeFd, &one, sizeof(one)) < 0 && errno == EINTR) {
	}
}

// Until a wake-up or the display has something. SDL_PollEvent finds nothing
// once it has handed out what it last fetched, though handling those events
// may have brought more into Xlib's queue, where poll cannot see them: they
// are fetched first. Off X11 the display's descriptor is unknown and its
// events are polled for. A clipboard read waits no longer than the
// clipboard's owner may take.
void SdlDriver::_Wait()
{
	SDL_PumpEvents();
	if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT))
		return;
	pollfd descriptors[2] = {{fWakeFd, POLLIN, 0}, {fDisplayFd, POLLIN, 0}};
	int timeout = fDisplayFd < 0 && !fWindows.empty() ? 10 : -1;
	for (int limit : {fClipboard.WaitLimit(), fDragAndDrop.WaitLimit()}) {
		if (limit >= 0)
			timeout = timeout < 0 ? limit : std::min(timeout, limit);
	}
	poll(descriptors, 2, timeout);
	uint64_t count;
	while (read(fWakeFd, &count, sizeof(count)) < 0 && errno == EINTR) {
	}
}

void SdlDriver::_RunRequests()
{
	std::deque<Request> requests;
	{
		std::lock_guard<std::mutex> guard(fLock);
		requests.swap(fRequests);
		fWakePending = false;
	}
	for (Request& request : requests) {
		if (request.command == Command::kCreate) {
			_Create(request.window);
			continue;
		}
		if (request.command == Command::kOfferClipboard) {
			fClipboard.Offer(std::move(request.formats));
			continue;
		}
		if (request.command == Command::kReadClipboard) {
			fClipboard.Read(std::move(request.done));
			continue;
		}
		if (request.command == Command::kDragMoved) {
			fDragAndDrop.DragMoved(request.offer, _Sdl(request.offer->source.get()),
				_Sdl(request.offer->image.get()));
			continue;
		}
		if (request.command == Command::kDragReleased) {
			fDragAndDrop.DragReleased(request.where, std::move(request.dropHere));
			continue;
		}
		NativeWindow* native = _Native(request.window.get());
		if (native == nullptr)
			continue;
		switch (request.command) {
			case Command::kDestroy:
			{
				SDL_Window* sdl = native->sdl;
				fDragAndDrop.RemoveWindow(sdl);
				fWindows.erase(SDL_GetWindowID(sdl));
				SDL_DestroyWindow(sdl);
				break;
			}
			case Command::kUpdate:
				_Update(*native);
				break;
			case Command::kActivate:
				_Activate(*native);
				break;
			case Command::kPresent:
				_Present(*native);
				break;
			case Command::kCreate:
			case Command::kOfferClipboard:
			case Command::kReadClipboard:
			case Command::kDragMoved:
			case Command::kDragReleased:
				break;
		}
	}
}

void SdlDriver::_Create(const std::shared_ptr<DisplayWindow>& window)
{
	Uint32 flags = SDL_WINDOW_HIDDEN;
	BRect frame;
	std::string title;
	int32 border;
	bool avoidsFocus;
	{
		std::lock_guard<std::mutex> guard(window->lock);
		border = window->border;
		frame = window->frame.InsetByCopy(-border, -border);
		title = window->title;
		avoidsFocus = (window->flags & B_AVOID_FOCUS) != 0;
		if (window->feel == kMenuWindowFeel)
			flags |= SDL_WINDOW_POPUP_MENU | SDL_WINDOW_BORDERLESS;
		else if (window->look == B_NO_BORDER_WINDOW_LOOK
			|| window->look == B_BORDERED_WINDOW_LOOK)
			flags |= SDL_WINDOW_BORDERLESS;
		if ((window->flags & B_NOT_RESIZABLE) == 0
			&& (window->look == B_DOCUMENT_WINDOW_LOOK || window->look == B_TITLED_WINDOW_LOOK))
			flags |= SDL_WINDOW_RESIZABLE;
	}
	SDL_Window* sdl = SDL_CreateWindow(title.c_str(), _ToScreen(frame.left),
		_ToScreen(frame.top), _ToScreen(frame.IntegerWidth() + 1),
		_ToScreen(frame.IntegerHeight() + 1), flags);
	if (sdl == nullptr) {
		fprintf(stderr, "Cannot open the window \"%s\": %s\n", title.c_str(), SDL_GetError());
		return;
	}
	if (fDisplayFd < 0) {
		fDisplayFd = X11::ConnectionFd(sdl);
		fClipboard.Connect(sdl);
		fDragAndDrop.Connect(sdl);
	}
	fDragAndDrop.AddWindow(sdl);
	if (fIcon != nullptr)
		SDL_SetWindowIcon(sdl, fIcon);
	NativeWindow& native = fWindows[SDL_GetWindowID(sdl)];
	native.window = window;
	native.sdl = sdl;
	native.border = border;
	native.avoidsFocus = avoidsFocus;
	_Update(native);
}

void SdlDriver::_Update(const NativeWindow& native)
{
	const DisplayWindow& window = *native.window;
	std::unique_lock<std::mutex> guard(window.lock);
	BRect frame = window.frame.InsetByCopy(-native.border, -native.border);
	std::string title = window.title;
	bool visible = window.visible;
	int minWidth = _ToScreen(window.minWidth + 1 + 2 * native.border);
	int minHeight = _ToScreen(window.minHeight + 1 + 2 * native.border);
	guard.unlock();

	// Window managers show something of their own for an empty title.
	SDL_SetWindowTitle(native.sdl, title.empty() ? program_invocation_short_name
		: title.c_str());
	int x, y, width, height;
	// Tells the window manager, which then keeps to it while resizing.
	SDL_GetWindowMinimumSize(native.sdl, &width, &height);
	if (width != minWidth || height != minHeight)
		SDL_SetWindowMinimumSize(native.sdl, minWidth, minHeight);
	SDL_GetWindowPosition(native.sdl, &x, &y);
	SDL_GetWindowSize(native.sdl, &width, &height);
	if (x != _ToScreen(frame.left) || y != _ToScreen(frame.top))
		SDL_SetWindowPosition(native.sdl, _ToScreen(frame.left), _ToScreen(frame.top));
	if (width != _ToScreen(frame.IntegerWidth() + 1)
		|| height != _ToScreen(frame.IntegerHeight() + 1)) {
		SDL_SetWindowSize(native.sdl, _ToScreen(frame.IntegerWidth() + 1),
			_ToScreen(frame.IntegerHeight() + 1));
	}
	bool shown = (SDL_GetWindowFlags(native.sdl) & SDL_WINDOW_SHOWN) != 0;
	if (visible && !shown) {
		_Show(native);
		_Present(native);
	} else if (!visible && shown)
		SDL_HideWindow(native.sdl);
}

void SdlDriver::_Show(const NativeWindow& native)
{
	DisplayWindow& window = *native.window;
	window_look look;
	uint32 flags;
	std::shared_ptr<DisplayWindow> opener;
	{
		std::lock_guard<std::mutex> guard(window.lock);
		look = window.look;
		flags = window.flags;
		opener = window.opener.lock();
	}
	NativeWindow* owner = opener != nullptr ? _Native(opener.get()) : nullptr;
	X11::SetWindowHints(native.sdl, look, flags, owner != nullptr ? owner->sdl : nullptr);
	SDL_ShowWindow(native.sdl);
	// With no window manager, SDL gives every window it shows the keyboard.
	if (native.avoidsFocus && owner != nullptr && !X11::WindowManagerRuns(native.sdl))
		SDL_SetWindowInputFocus(owner->sdl);
}

void SdlDriver::_Activate(const NativeWindow& native)
{
	SDL_RaiseWindow(native.sdl);
	// Without a window manager to ask, the window takes the keyboard itself.
	if (!X11::WindowManagerRuns(native.sdl))
		SDL_SetWindowInputFocus(native.sdl);
}

void SdlDriver::_Present(const NativeWindow& native)
{
	SDL_Surface* surface = SDL_GetWindowSurface(native.sdl);
	if (surface == nullptr)
		return;
	const DisplayWindow& window = *native.window;
	{
		std::lock_guard<std::mutex> guard(window.lock);
		int width = min_c(surface->w / fScale, int(window.width));
		int height = min_c(surface->h / fScale, int(window.height));
		if (width <= 0 || height <= 0)
			return;
		if (fScale == 1) {
			SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_ARGB8888, window.pixels.data(),
				window.width * 4, surface->format->format, surface->pixels, surface->pitch);
		} else
			Enlarge(window.pixels.data(), window.width, width, height, fScale, surface);
	}
	// The update waits for the X server, so the frame is shown when it returns.
	SDL_UpdateWindowSurface(native.sdl);
	if (fExitOnFirstFrame)
		_exit(0);
}

NativeWindow* SdlDriver::_Native(const DisplayWindow* window)
{
	for (auto& entry : fWindows) {
		if (entry.second.window.get() == window)
			return &entry.second;
	}
	return nullptr;
}

SDL_Window* SdlDriver::_Sdl(const DisplayWindow* window)
{
	NativeWindow* native = window != nullptr ? _Native(window) : nullptr;
	return native != nullptr ? native->sdl : nullptr;
}

BPoint SdlDriver::_InWindow(const NativeWindow& native, int x, int y) const
{
	return BPoint(_FromScreen(x) - native.border, _FromScreen(y) - native.border);
}

BPoint SdlDriver::_KitPoint(SDL_Window* window, int x, int y)
{
	NativeWindow* native = _NativeFor(SDL_GetWindowID(window));
	if (native == nullptr)
		return BPoint(_FromScreen(x), _FromScreen(y));
	std::lock_guard<std::mutex> guard(native->window->lock);
	return native->window->frame.LeftTop() + _InWindow(*native, x, y);
}

void SdlDriver::_DragPointerMoved(SDL_Window* source, int x, int y)
{
	if (NativeWindow* native = _NativeFor(SDL_GetWindowID(source))) {
		Display::Default().PostMouse(*native->window, B_MOUSE_MOVED, _InWindow(*native, x, y),
			fButtons, 0);
	}
}

NativeWindow* SdlDriver::_NativeFor(Uint32 windowID)
{
	auto found = fWindows.find(windowID);
	return found != fWindows.end() ? &found->second : nullptr;
}

void SdlDriver::Run(BApplication* application)
{
	{
		std::lock_guard<std::mutex> guard(fLock);
		fEnded = false;
	}
	while (DispatchApplicationMessages(application, 0)) {
		_RunRequests();
		fClipboard.Expire();
		fDragAndDrop.Expire();
		SDL_Event event;
		if (SDL_PollEvent(&event))
			_Handle(event);
		else
			_Wait();
	}
	{
		std::lock_guard<std::mutex> guard(fLock);
		fEnded = true;
	}
	_RunRequests();
	fClipboard.Close();
	fDragAndDrop.Close();
}

void SdlDriver::_Handle(const SDL_Event& event)
{
	switch (event.type) {
		case SDL_QUIT:
			if (be_app != nullptr)
				be_app->PostMessage(B_QUIT_REQUESTED);
			break;
		case SDL_SYSWMEVENT:
			fClipboard.Handle(*event.syswm.msg);
			fDragAndDrop.Handle(*event.syswm.msg);
			break;
		case SDL_WINDOWEVENT:
			if (NativeWindow* native = _NativeFor(event.window.windowID))
				_HandleWindowEvent(*native, event.window);
			break;
		case SDL_MOUSEMOTION:
		case SDL_MOUSEBUTTONDOWN:
		case SDL_MOUSEBUTTONUP:
		{
			bool motion = event.type == SDL_MOUSEMOTION;
			NativeWindow* native = _NativeFor(motion ? event.motion.windowID
				: event.button.windowID);
			// A release outside the windows comes without one: a drag's is
			// its source's.
			if (native == nullptr && !motion && fDragAndDrop.Source() != nullptr)
				native = _NativeFor(SDL_GetWindowID(fDragAndDrop.Source()));
			if (native == nullptr)
				break;
			if (event.type == SDL_MOUSEBUTTONDOWN)
				fDragAndDrop.Pressed();
			Display::Default().SetModifiers(ModifiersFor(SDL_GetModState()));
			// SDL holds the pointer of a drag at the window's edge.
			if (motion && fDragAndDrop.Follow())
				break;
			if (motion) {
				Display::Default().PostMouse(*native->window, B_MOUSE_MOVED,
					_InWindow(*native, event.motion.x, event.motion.y), fButtons, 0);
				break;
			}
			static const uint32 kButtons[] = {0, B_PRIMARY_MOUSE_BUTTON,
				B_TERTIARY_MOUSE_BUTTON, B_SECONDARY_MOUSE_BUTTON};
			uint32 button = event.button.button < 4 ? kButtons[event.button.button] : 0;
			bool down = event.type == SDL_MOUSEBUTTONDOWN;
			fButtons = down ? fButtons | button : fButtons & ~button;
			Display::Default().PostMouse(*native->window, down ? B_MOUSE_DOWN : B_MOUSE_UP,
				_InWindow(*native, event.button.x, event.button.y), fButtons, event.button.clicks);
			break;
		}
		case SDL_MOUSEWHEEL:
			if (NativeWindow* native = _NativeFor(event.wheel.windowID)) {
				// The platform counts downwards turns as positive.
				Display::Default().PostWheel(*native->window, event.wheel.x, -event.wheel.y);
			}
			break;
		case SDL_KEYDOWN:
		case SDL_KEYUP:
			_HandleKey(event.key);
			break;
		case SDL_TEXTINPUT:
		{
			// Ctrl, Alt or the logo key made the key a shortcut, sent already.
			const DisplayWindow* target = _KeyTarget(event.text.windowID);
			if (target == nullptr || (SDL_GetModState() & kShortcutMods) != 0)
				break;
			uint8 first = uint8(event.text.text[0]);
			Display::Default().PostKey(*target, B_KEY_DOWN, event.text.text, fPendingKey,
				first < 0x80 ? tolower(first) : first);
			break;
		}
	}
}

void SdlDriver::_HandleWindowEvent(NativeWindow& native, const SDL_WindowEvent& event)
{
	DisplayWindow& window = *native.window;
	switch (event.event) {
		case SDL_WINDOWEVENT_EXPOSED:
			_Present(native);
			break;
		case SDL_WINDOWEVENT_SIZE_CHANGED:
		{
			BRect frame;
			{
				std::lock_guard<std::mutex> guard(window.lock);
				frame = window.frame;
			}
			int32 width = int32(_FromScreen(event.data1)) - 2 * native.border;
			int32 height = int32(_FromScreen(event.data2)) - 2 * native.border;
			if (width != frame.IntegerWidth() + 1 || height != frame.IntegerHeight() + 1) {
				BMessage resized(B_WINDOW_RESIZED);
				resized.AddFloat("width", width - 1);
				resized.AddFloat("height", height - 1);
				window.target.SendMessage(&resized);
			}
			_Present(native);
			break;
		}
		case SDL_WINDOWEVENT_MOVED:
		{
			BMessage moved(B_WINDOW_MOVED);
			moved.AddPoint("where", BPoint(_FromScreen(event.data1) + native.border,
				_FromScreen(event.data2) + native.border));
			window.target.SendMessage(&moved);
			break;
		}
		case SDL_WINDOWEVENT_CLOSE:
			window.target.SendMessage(B_QUIT_REQUESTED);
			break;
		case SDL_WINDOWEVENT_FOCUS_GAINED:
			// Menus and drag images only pass through the keyboard's hands.
			if (!native.avoidsFocus)
				Display::Default().SetActiveWindow(native.window);
			break;
	}
}

const DisplayWindow* SdlDriver::_KeyTarget(Uint32 windowID)
{
	NativeWindow* native = _NativeFor(windowID);
	return native != nullptr ? native->window.get() : nullptr;
}

void SdlDriver::_HandleKey(const SDL_KeyboardEvent& event)
{
	Display::Default().SetModifiers(ModifiersFor(event.keysym.mod));
	const DisplayWindow* target = _KeyTarget(event.windowID);
	int32 rawKey = RawKeyFor(event.keysym.scancode);
	if (target == nullptr)
		return;
	uint32 what = event.type == SDL_KEYDOWN ? B_KEY_DOWN : B_KEY_UP;
	SDL_Keycode key = event.keysym.sym;
	char bytes[2] = {SpecialKeyByte(key), '\0'};
	if (bytes[0] == 0) {
		// A character: without Ctrl, Alt or the logo key its text follows as
		// SDL_TEXTINPUT, which carries what the keyboard layout made of it.
		if (what == B_KEY_DOWN)
			fPendingKey = rawKey;
		bool shortcut = (event.keysym.mod & kShortcutMods) != 0;
		if ((what == B_KEY_DOWN && !shortcut) || key <= 0 || key >= 0x80)
			return;
		bytes[0] = char(key);
	}
	Display::Default().PostKey(*target, what, bytes, rawKey,
		bytes[0] == B_FUNCTION_KEY ? B_FUNCTION_KEY : tolower(uint8(bytes[0])));
}

class SdlMainLoop : public MainLoop {
public:
	explicit SdlMainLoop(SdlDriver* driver) : fDriver(driver) {}
	void Run(BApplication* application) override { fDriver->Run(application); }
	void Wake() override { fDriver->Wake(); }

private:
	SdlDriver* fDriver;
};

}

std::unique_ptr<DisplayDriver> CreateSdlDriver()
{
	auto driver = std::make_unique<SdlDriver>();
	if (!driver->Init())
		return nullptr;
	SetMainLoop(new SdlMainLoop(driver.get()));
	return driver;
}

}
