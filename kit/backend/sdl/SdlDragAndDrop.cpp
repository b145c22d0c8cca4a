#include "SdlDragAndDrop.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <optional>
#include <map>
#include <string>
#include <vector>

#include <AppDefs.h>
#include <Message.h>
#include <SDL_syswm.h>
#include <TypeConstants.h>
#include <X11/Xatom.h>
#include <X11/Xproto.h>

#include "SdlSelection.h"
#include "SdlX11.h"
#include "WindowHooks.h"

// Xlib's hook for extensions, from Xlibint.h.
extern "C" {
using WireToEvent = Bool (*)(::Display*, XEvent*, xEvent*);
WireToEvent XESetWireToEvent(::Display* display, int event, WireToEvent convert);
}

namespace BPrivate::X11 {

namespace {

using Clock = std::chrono::steady_clock;

constexpr long kVersion = 5;
// Sources older than this put XdndAware elsewhere and time nothing.
constexpr long kOldestVersion = 3;
// How long a released drag waits for the other program's answer.
constexpr auto kAnswerTime = std::chrono::seconds(3);
// How often a drag looks where the pointer is.
constexpr auto kTrackTime = std::chrono::milliseconds(50);
constexpr const char* kUriList = "text/uri-list";

struct Atoms {
	Atom aware, proxy, enter, position, status, leave, drop, finished, typeList;
	Atom copy, move, link, uriList, textPlain, utf8String, wmState;
	// What the messages for SDL's windows become, for SDL to leave them be.
	Atom kitEnter, kitPosition, kitLeave, kitDrop;

	// The name of an XDND message for SDL's windows, or back; type when it
	// is none of them.
	Atom Renamed(Atom type, bool forKit) const
	{
		const Atom pairs[][2] = {{enter, kitEnter}, {position, kitPosition}, {leave, kitLeave},
			{drop, kitDrop}};
		for (const auto& pair : pairs) {
			if (type == pair[forKit ? 0 : 1])
				return pair[forKit ? 1 : 0];
		}
		return type;
	}
};

Atoms InternAtoms(::Display* display)
{
	const char* names[] = {"XdndAware", "XdndProxy", "XdndEnter", "XdndPosition", "XdndStatus",
		"XdndLeave", "XdndDrop", "XdndFinished", "XdndTypeList", "XdndActionCopy",
		"XdndActionMove", "XdndActionLink", kUriList, "text/plain", "UTF8_STRING", "WM_STATE",
		"VARNEL_XdndEnter", "VARNEL_XdndPosition", "VARNEL_XdndLeave", "VARNEL_XdndDrop"};
	Atom atoms[std::size(names)];
	XInternAtoms(display, const_cast<char**>(names), int(std::size(names)), False, atoms);
	return {atoms[0], atoms[1], atoms[2], atoms[3], atoms[4], atoms[5], atoms[6], atoms[7],
		atoms[8], atoms[9], atoms[10], atoms[11], atoms[12], atoms[13], atoms[14], atoms[15],
		atoms[16], atoms[17], atoms[18], atoms[19]};
}

::Window XWindowOf(SDL_Window* window)
{
	SDL_SysWMinfo info;
	SDL_VERSION(&info.version);
	if (window == nullptr || !SDL_GetWindowWMInfo(window, &info)
		|| info.subsystem != SDL_SYSWM_X11)
		return None;
	return info.info.x11.window;
}

void SetLongs(::Display* display, ::Window window, Atom name, Atom type,
	const std::vector<long>& values)
{
	XChangeProperty(display, window, name, type, 32, PropModeReplace,
		reinterpret_cast<const unsigned char*>(values.data()), int(values.size()));
}

// XDND packs a root position into one item, 16 signed bits each.
long PackPoint(int x, int y)
{
	return long(uint32_t(x & 0xffff) << 16 | uint32_t(y & 0xffff));
}

void UnpackPoint(long packed, int* x, int* y)
{
	*x = int16_t(uint16_t(packed >> 16));
	*y = int16_t(uint16_t(packed));
}

}

class DragAndDrop::State {
public:
	State(ToKit toKit, PointerMoved pointerMoved)
		: fToKit(std::move(toKit)), fPointerMoved(std::move(pointerMoved)) {}

	void Connect(SDL_Window* window);
	// Xlib's conversion of ClientMessage events, wrapped.
	static Bool ConvertClientMessage(::Display* display, XEvent* event, xEvent* wire);
	void AddWindow(SDL_Window* window);
	void RemoveWindow(SDL_Window* window);
	void DragMoved(const std::shared_ptr<const DragOffer>& offer, SDL_Window* source,
		SDL_Window* image);
	bool Follow();
	SDL_Window* Source() const
	{
		return fOut && !fOut->released && fOut->grabbed ? fOut->source : nullptr;
	}
	void DragReleased(BPoint screenWhere, std::function<void(BPoint)> dropHere);
	void Handle(const SDL_SysWMmsg& message);
	void Pressed()
	{
		if (fIn)
			ForeignDragLeft();
		fIn.reset();
	}
	int WaitLimit() const;
	void Expire();
	void Close();

private:
	// The window under the pointer: another program's that takes drops, or
	// one of the kit's.
	struct Target {
		SDL_Window* own = nullptr;
		::Window window = None;
		// Where its messages go: the window or its proxy.
		::Window proxy = None;
		long version = 0;
	};

	// A drag of the program's own, followed since it moved.
	struct Outgoing {
		std::shared_ptr<const DragOffer> offer;
		SDL_Window* source = nullptr;
		bool grabbed = false;
		::Window image = None;
		// Where the pointer was last seen, in the screen's pixels.
		int x = -1;
		int y = -1;
		// When the pointer is looked for again, whether it moved or not.
		Clock::time_point nextTrack;
		Target target;
		long point = 0;
		Atom action = None;
		// A position went and its status has not come back.
		bool waiting = false;
		bool positionPending = false;
		bool accepted = false;
		bool released = false;
		bool dropped = false;
		Clock::time_point deadline;
	};

	// Another program's drag, over the kit's proxy.
	struct Incoming {
		::Window source = None;
		// The window its messages name: one of SDL's, or the proxy.
		::Window target = None;
		bool files = false;
		uint64 serial = 0;
		bool read = false;
		std::string uris;
		// Over one of the kit's windows, at where.
		bool over = false;
		BPoint where;
		Atom action = None;
		bool dropped = false;
	};

	Target _TargetAt(int x, int y, ::Window image);
	// x, y of the X screen in window's own pixels.
	void _InWindow(SDL_Window* window, int* x, int* y);
	// The kit's screen point for x, y of the X screen, over window.
	BPoint _KitPoint(SDL_Window* window, int x, int y);
	::Window _ManagedIn(::Window window, int depth);
	// self is the window the message comes from, as the receiver knows it.
	void _Send(::Window to, ::Window window, Atom type, long self, long l1, long l2, long l3,
		long l4);
	void _Enter();
	void _Position();
	void _Release();
	void _EndOutgoing();
	// The action the modifier keys of an X pointer state ask for.
	Atom _ActionFor(unsigned int keys) const;
	void _Track();
	void _Ungrab();

	void _ClientMessage(const XClientMessageEvent& event);
	void _Entered(const XClientMessageEvent& event);
	void _Positioned(const XClientMessageEvent& event);
	void _Dropped();
	void _DataRead(uint64 serial, status_t status, const ClipboardFormats& formats);
	BMessage _Message() const;
	void _Deliver();
	void _Finish(bool taken);

	::Display* fDisplay = nullptr;
	::Window fWindow = None;
	Atoms fAtoms = {};
	// The kit's windows, SDL's.
	std::map<::Window, SDL_Window*> fOwn;
	const ToKit fToKit;
	const PointerMoved fPointerMoved;
	// The data of the drags, the program's own or another's.
	Selection fData{"XdndSelection", nullptr};
	// The offer fData holds.
	std::shared_ptr<const DragOffer> fClaimed;

	std::optional<Outgoing> fOut;
	std::optional<Incoming> fIn;
	uint64 fSerial = 0;

	// The connected state, and Xlib's own conversion it wraps.
	static State* sConnected;
	static WireToEvent sConvert;
};

DragAndDrop::State* DragAndDrop::State::sConnected = nullptr;
WireToEvent DragAndDrop::State::sConvert = nullptr;

// Other programs send their XDND messages, through the proxy, for SDL's
// windows, and SDL answers those itself, as a target that only copies and
// knows no position. They are renamed before SDL sees them.
Bool DragAndDrop::State::ConvertClientMessage(::Display* display, XEvent* event,
	xEvent* wire)
{
	Bool converted = sConvert(display, event, wire);
	State* self = sConnected;
	if (!converted || self == nullptr || self->fDisplay != display
		|| self->fOwn.count(event->xclient.window) == 0)
		return converted;
	event->xclient.message_type = self->fAtoms.Renamed(event->xclient.message_type, true);
	return converted;
}

void DragAndDrop::State::Connect(SDL_Window* window)
{
	SDL_SysWMinfo info;
	SDL_VERSION(&info.version);
	if (fDisplay != nullptr || !SDL_GetWindowWMInfo(window, &info)
		|| info.subsystem != SDL_SYSWM_X11)
		return;
	fDisplay = info.info.x11.display;
	fAtoms = InternAtoms(fDisplay);
	fWindow = XCreateSimpleWindow(fDisplay, DefaultRootWindow(fDisplay), -10, -10, 1, 1, 0, 0,
		0);
	SetLongs(fDisplay, fWindow, fAtoms.aware, XA_ATOM, {kVersion});
	SetLongs(fDisplay, fWindow, fAtoms.proxy, XA_WINDOW, {long(fWindow)});
	fData.Connect(window);
	sConnected = this;
	sConvert = XESetWireToEvent(fDisplay, ClientMessage, ConvertClientMessage);
}

void DragAndDrop::State::AddWindow(SDL_Window* window)
{
	::Window native = XWindowOf(window);
	if (fDisplay == nullptr || native == None)
		return;
	fOwn[native] = window;
	SetLongs(fDisplay, native, fAtoms.aware, XA_ATOM, {kVersion});
	SetLongs(fDisplay, native, fAtoms.proxy, XA_WINDOW, {long(fWindow)});
}

void DragAndDrop::State::RemoveWindow(SDL_Window* window)
{
	if (fOut && fOut->source == window)
		_EndOutgoing();
	fOwn.erase(XWindowOf(window));
}

// The window under x, y, the drag's image aside.
DragAndDrop::State::Target DragAndDrop::State::_TargetAt(int x, int y, ::Window image)
{
	Target found;
	std::vector<::Window> children = ChildrenOf(fDisplay, DefaultRootWindow(fDisplay));
	// Front to back.
	for (auto top = children.rbegin(); top != children.rend(); top++) {
		XWindowAttributes attributes;
		if (XGetWindowAttributes(fDisplay, *top, &attributes) == 0
			|| attributes.map_state != IsViewable || attributes.c_class == InputOnly
			|| x < attributes.x || y < attributes.y
			|| x >= attributes.x + attributes.width + 2 * attributes.border_width
			|| y >= attributes.y + attributes.height + 2 * attributes.border_width)
			continue;
		// Without a window manager the window is the client itself.
		::Window client = _ManagedIn(*top, 2);
		if (client == None)
			client = *top;
		if (client == image || *top == image)
			continue;
		auto own = fOwn.find(client);
		if (own == fOwn.end())
			own = fOwn.find(*top);
		if (own != fOwn.end()) {
			found.own = own->second;
			break;
		}
		std::vector<long> aware = LongsOf(fDisplay, client, fAtoms.aware, XA_ATOM);
		if (aware.empty() || aware[0] < kOldestVersion)
			break;
		found.window = client;
		found.proxy = client;
		found.version = std::min(aware[0], kVersion);
		// A proxy names itself, or it is left over from a program gone.
		std::vector<long> proxy = LongsOf(fDisplay, client, fAtoms.proxy, XA_WINDOW);
		if (!proxy.empty()
			&& LongsOf(fDisplay, ::Window(proxy[0]), fAtoms.proxy, XA_WINDOW) == proxy)
			found.proxy = ::Window(proxy[0]);
		break;
	}
	return found;
}

// The kit's windows may stand elsewhere than the kit last heard: points go
// there by the window they are over.
void DragAndDrop::State::_InWindow(SDL_Window* window, int* x, int* y)
{
	::Window child;
	XTranslateCoordinates(fDisplay, DefaultRootWindow(fDisplay), XWindowOf(window), *x, *y,
		x, y, &child);
}

BPoint DragAndDrop::State::_KitPoint(SDL_Window* window, int x, int y)
{
	_InWindow(window, &x, &y);
	return fToKit(window, x, y);
}

// The window with WM_STATE at window or below it, depth levels down: the
// one a window manager manages inside the frame it put around it. None
// when there is none.
::Window DragAndDrop::State::_ManagedIn(::Window window, int depth)
{
	Atom type = None;
	int format;
	unsigned long count;
	unsigned long left;
	unsigned char* data = nullptr;
	XGetWindowProperty(fDisplay, window, fAtoms.wmState, 0, 0, False, AnyPropertyType, &type,
		&format, &count, &left, &data);
	if (data != nullptr)
		XFree(data);
	if (type != None || depth == 0)
		return type != None ? window : None;
	std::vector<::Window> children = ChildrenOf(fDisplay, window);
	::Window managed = None;
	for (auto child = children.rbegin(); child != children.rend() && managed == None; child++)
		managed = _ManagedIn(*child, depth - 1);
	return managed;
}

void DragAndDrop::State::_Send(::Window to, ::Window window, Atom type, long self, long l1,
	long l2, long l3, long l4)
{
	XEvent event = {};
	event.xclient.type = ClientMessage;
	event.xclient.display = fDisplay;
	event.xclient.window = window;
	event.xclient.message_type = type;
	event.xclient.format = 32;
	event.xclient.data.l[0] = self;
	event.xclient.data.l[1] = l1;
	event.xclient.data.l[2] = l2;
	event.xclient.data.l[3] = l3;
	event.xclient.data.l[4] = l4;
	XSendEvent(fDisplay, to, False, NoEventMask, &event);
	XFlush(fDisplay);
}

Atom DragAndDrop::State::_ActionFor(unsigned int keys) const
{
	// As inside the program's windows: Control copies, Control and Shift
	// link; Shift asks for a move; without keys the target chooses from a
	// copy.
	if ((keys & ControlMask) != 0)
		return (keys & ShiftMask) != 0 ? fAtoms.link : fAtoms.copy;
	return (keys & ShiftMask) != 0 ? fAtoms.move : fAtoms.copy;
}

void DragAndDrop::State::DragMoved(const std::shared_ptr<const DragOffer>& offer,
	SDL_Window* source, SDL_Window* image)
{
	if (fDisplay == nullptr)
		return;
	// Another drag began while the last still waited for its target.
	if (fOut && fOut->offer != offer)
		_EndOutgoing();
	if (!fOut) {
		Outgoing& out = fOut.emplace();
		out.offer = offer;
		out.source = source;
		// Without a grab of its own the release would go to the window
		// under the pointer once SDL lets the pointer go.
		::Window native = XWindowOf(source);
		out.grabbed = native != None
			&& XGrabPointer(fDisplay, native, False,
				ButtonPressMask | ButtonReleaseMask | PointerMotionMask, GrabModeAsync,
				GrabModeAsync, None, None, CurrentTime) == GrabSuccess;
	}
	fOut->image = XWindowOf(image);
	_Track();
}

bool DragAndDrop::State::Follow()
{
	if (!fOut || fOut->released || !fOut->grabbed)
		return false;
	_Track();
	return true;
}

// SDL keeps the pointer within the window that has it and reports no
// motion once it is held at its edge: the server says where it is, and
// which keys are held.
void DragAndDrop::State::_Track()
{
	::Window root;
	::Window child;
	int x;
	int y;
	int windowX;
	int windowY;
	unsigned int state;
	if (!XQueryPointer(fDisplay, DefaultRootWindow(fDisplay), &root, &child, &x, &y, &windowX,
			&windowY, &state))
		return;
	Outgoing& out = *fOut;
	out.nextTrack = Clock::now() + kTrackTime;
	if (x != out.x || y != out.y) {
		out.x = x;
		out.y = y;
		int windowX = x;
		int windowY = y;
		_InWindow(out.source, &windowX, &windowY);
		fPointerMoved(out.source, windowX, windowY);
	}
	Target target = _TargetAt(x, y, out.image);
	if (target.window != out.target.window) {
		if (out.target.window != None) {
			_Send(out.target.proxy, out.target.window, fAtoms.leave, long(fWindow), 0, 0, 0,
				0);
		}
		out.target = target;
		out.waiting = false;
		out.positionPending = false;
		out.accepted = false;
		if (target.window != None)
			_Enter();
	}
	out.target.own = target.own;
	if (target.window == None)
		return;
	out.point = PackPoint(x, y);
	out.action = _ActionFor(state);
	if (out.waiting)
		out.positionPending = true;
	else
		_Position();
}

void DragAndDrop::State::_Enter()
{
	const Outgoing& out = *fOut;
	if (fClaimed != out.offer) {
		fClaimed = out.offer;
		fData.Offer(out.offer->formats);
	}
	std::vector<long> types;
	for (const auto& [type, bytes] : out.offer->formats) {
		Atom atom = XInternAtom(fDisplay, type.c_str(), False);
		types.push_back(long(atom));
		if (atom == fAtoms.textPlain)
			types.push_back(long(fAtoms.utf8String));
	}
	SetLongs(fDisplay, fWindow, fAtoms.typeList, XA_ATOM, types);
	types.resize(std::max<size_t>(types.size(), 3), None);
	_Send(out.target.proxy, out.target.window, fAtoms.enter, long(fWindow),
		out.target.version << 24 | (types.size() > 3 ? 1 : 0), types[0], types[1], types[2]);
}

void DragAndDrop::State::_Position()
{
	Outgoing& out = *fOut;
	out.waiting = true;
	out.positionPending = false;
	_Send(out.target.proxy, out.target.window, fAtoms.position, long(fWindow), 0, out.point,
		CurrentTime, long(out.action));
}

void DragAndDrop::State::DragReleased(BPoint screenWhere,
	std::function<void(BPoint)> dropHere)
{
	if (fDisplay == nullptr || !fOut) {
		dropHere(screenWhere);
		return;
	}
	_Ungrab();
	if (fOut->target.window == None) {
		// Released over the kit's windows, or over none that takes drops.
		if (fOut->target.own != nullptr)
			dropHere(_KitPoint(fOut->target.own, fOut->x, fOut->y));
		fOut.reset();
		return;
	}
	fOut->released = true;
	fOut->deadline = Clock::now() + kAnswerTime;
	// The target's answer to the last position decides.
	if (!fOut->waiting)
		_Release();
}

void DragAndDrop::State::_Release()
{
	Outgoing& out = *fOut;
	if (!out.accepted) {
		_EndOutgoing();
		return;
	}
	out.dropped = true;
	out.deadline = Clock::now() + kAnswerTime;
	_Send(out.target.proxy, out.target.window, fAtoms.drop, long(fWindow), 0, CurrentTime, 0,
		0);
}

void DragAndDrop::State::_Ungrab()
{
	if (fOut && fOut->grabbed) {
		XUngrabPointer(fDisplay, CurrentTime);
		XFlush(fDisplay);
		fOut->grabbed = false;
	}
}

// A drop the target never finished, or a drag that ends without one.
void DragAndDrop::State::_EndOutgoing()
{
	_Ungrab();
	if (fOut && fOut->target.window != None && !fOut->dropped)
		_Send(fOut->target.proxy, fOut->target.window, fAtoms.leave, long(fWindow), 0, 0, 0,
			0);
	fOut.reset();
}

void DragAndDrop::State::Handle(const SDL_SysWMmsg& message)
{
	if (message.subsystem != SDL_SYSWM_X11 || fDisplay == nullptr)
		return;
	fData.Handle(message);
	const XEvent& event = message.msg.x11.event;
	if (event.type != ClientMessage || event.xclient.format != 32)
		return;
	XClientMessageEvent xdnd = event.xclient;
	if (fOwn.count(xdnd.window) != 0)
		xdnd.message_type = fAtoms.Renamed(xdnd.message_type, false);
	if (xdnd.window == fWindow || xdnd.message_type != event.xclient.message_type)
		_ClientMessage(xdnd);
}

void DragAndDrop::State::_ClientMessage(const XClientMessageEvent& event)
{
	Atom type = event.message_type;
	::Window from = ::Window(event.data.l[0]);
	// The target's answers to the program's own drag.
	if (fOut && fOut->target.window != None && from == fOut->target.window) {
		if (type == fAtoms.status && fOut->waiting) {
			fOut->waiting = false;
			fOut->accepted = (event.data.l[1] & 1) != 0;
			if (fOut->released)
				_Release();
			else if (fOut->positionPending)
				_Position();
		} else if (type == fAtoms.finished && fOut->dropped)
			fOut.reset();
		return;
	}
	// Another program's drag.
	if (type == fAtoms.enter)
		_Entered(event);
	else if (!fIn || from != fIn->source)
		return;
	else if (type == fAtoms.position)
		_Positioned(event);
	else if (type == fAtoms.leave) {
		ForeignDragLeft();
		fIn.reset();
	} else if (type == fAtoms.drop)
		_Dropped();
}

void DragAndDrop::State::_Entered(const XClientMessageEvent& event)
{
	if (fIn)
		ForeignDragLeft();
	fIn.reset();
	long version = event.data.l[1] >> 24;
	if (version < kOldestVersion)
		return;
	Incoming& in = fIn.emplace();
	in.source = ::Window(event.data.l[0]);
	in.target = event.window;
	std::vector<long> types;
	if ((event.data.l[1] & 1) != 0)
		types = LongsOf(fDisplay, in.source, fAtoms.typeList, XA_ATOM);
	else
		types.assign(event.data.l + 2, event.data.l + 5);
	in.files = std::find(types.begin(), types.end(), long(fAtoms.uriList)) != types.end();
	if (!in.files)
		return;
	// Read at once, for the panes to judge where the files could go.
	in.serial = ++fSerial;
	fData.Read([this, serial = in.serial](status_t status, ClipboardFormats formats) {
		_DataRead(serial, status, formats);
	});
}

void DragAndDrop::State::_DataRead(uint64 serial, status_t status,
	const ClipboardFormats& formats)
{
	if (!fIn || fIn->serial != serial)
		return;
	fIn->read = true;
	for (const auto& [type, bytes] : formats) {
		if (status == B_OK && type == kUriList)
			fIn->uris = bytes;
	}
	if (fIn->dropped)
		_Deliver();
	else if (fIn->over)
		ForeignDragMoved(fIn->where, _Message());
}

void DragAndDrop::State::_Positioned(const XClientMessageEvent& event)
{
	Incoming& in = *fIn;
	int x;
	int y;
	UnpackPoint(event.data.l[2], &x, &y);
	Atom proposed = Atom(event.data.l[4]);
	in.action = proposed == fAtoms.move || proposed == fAtoms.link ? proposed : fAtoms.copy;
	// The window its messages name; one that names the proxy itself leaves
	// the window to be found, under the source's own drag image perhaps.
	auto named = fOwn.find(in.target);
	SDL_Window* own = named != fOwn.end() ? named->second : _TargetAt(x, y, None).own;
	in.over = own != nullptr;
	if (in.over)
		in.where = _KitPoint(own, x, y);
	else
		ForeignDragLeft();
	bool over = in.over && ForeignDragMoved(in.where, _Message());
	// Positions keep coming wherever the pointer goes: the panes say where
	// a drop would land.
	_Send(in.source, in.source, fAtoms.status, long(in.target), (over && in.files ? 1 : 0) | 2,
		0, 0, over && in.files ? long(in.action) : None);
}

void DragAndDrop::State::_Dropped()
{
	Incoming& in = *fIn;
	in.dropped = true;
	if (!in.files || !in.over) {
		ForeignDragLeft();
		_Finish(false);
	} else if (in.read)
		_Deliver();
}

BMessage DragAndDrop::State::_Message() const
{
	BMessage message(B_MIME_DATA);
	if (fIn->read)
		message.AddData(kUriList, B_MIME_TYPE, fIn->uris.data(), fIn->uris.size());
	message.AddInt32("be:actions", fIn->action == fAtoms.move ? B_MOVE_TARGET
		: fIn->action == fAtoms.link ? B_LINK_TARGET : B_COPY_TARGET);
	return message;
}

// A drop that could not be read still reaches the panes, which say so.
void DragAndDrop::State::_Deliver()
{
	_Finish(ForeignDragDropped(fIn->where, _Message()) && !fIn->uris.empty());
}

void DragAndDrop::State::_Finish(bool taken)
{
	// A move is carried out here, its sources removed only once copied: a
	// source told of a move could remove them before that.
	Atom performed = !taken ? None : fIn->action == fAtoms.link ? fAtoms.link : fAtoms.copy;
	_Send(fIn->source, fIn->source, fAtoms.finished, long(fIn->target), taken ? 1 : 0,
		long(performed), 0, 0);
	fIn.reset();
}

int DragAndDrop::State::WaitLimit() const
{
	int limit = fData.WaitLimit();
	if (fOut) {
		auto left = std::chrono::ceil<std::chrono::milliseconds>(
			(fOut->released ? fOut->deadline : fOut->nextTrack) - Clock::now());
		int own = int(std::max<int64_t>(left.count(), 0));
		limit = limit < 0 ? own : std::min(limit, own);
	}
	return limit;
}

void DragAndDrop::State::Expire()
{
	fData.Expire();
	if (!fOut)
		return;
	if (!fOut->released && Clock::now() >= fOut->nextTrack)
		_Track();
	else if (fOut->released && Clock::now() >= fOut->deadline)
		_EndOutgoing();
}

void DragAndDrop::State::Close()
{
	_Ungrab();
	fOut.reset();
	fIn.reset();
	fData.Close();
	if (sConnected == this) {
		XESetWireToEvent(fDisplay, ClientMessage, sConvert);
		sConnected = nullptr;
	}
	if (fWindow != None) {
		XDestroyWindow(fDisplay, fWindow);
		XFlush(fDisplay);
		fWindow = None;
	}
}

DragAndDrop::DragAndDrop(ToKit toKit, PointerMoved pointerMoved)
	: fState(std::make_unique<State>(std::move(toKit), std::move(pointerMoved)))
{
}

DragAndDrop::~DragAndDrop()
{
	fState->Close();
}

void DragAndDrop::Connect(SDL_Window* window)
{
	fState->Connect(window);
}

void DragAndDrop::AddWindow(SDL_Window* window)
{
	fState->AddWindow(window);
}

void DragAndDrop::RemoveWindow(SDL_Window* window)
{
	fState->RemoveWindow(window);
}

void DragAndDrop::DragMoved(const std::shared_ptr<const DragOffer>& offer,
	SDL_Window* source, SDL_Window* image)
{
	fState->DragMoved(offer, source, image);
}

bool DragAndDrop::Follow()
{
	return fState->Follow();
}

SDL_Window* DragAndDrop::Source() const
{
	return fState->Source();
}

void DragAndDrop::DragReleased(BPoint screenWhere, std::function<void(BPoint)> dropHere)
{
	fState->DragReleased(screenWhere, std::move(dropHere));
}

void DragAndDrop::Handle(const SDL_SysWMmsg& message)
{
	fState->Handle(message);
}

void DragAndDrop::Pressed()
{
	fState->Pressed();
}

int DragAndDrop::WaitLimit() const
{
	return fState->WaitLimit();
}

void DragAndDrop::Expire()
{
	fState->Expire();
}

void DragAndDrop::Close()
{
	fState->Close();
}

}
