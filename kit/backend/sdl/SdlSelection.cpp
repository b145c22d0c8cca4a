#include "SdlSelection.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <SDL_syswm.h>
#include <X11/Xatom.h>

namespace BPrivate::X11 {

namespace {

using Clock = std::chrono::steady_clock;

// How long the program holding the selection has for each answer a read
// waits for: less than BClipboard waits for the whole read.
constexpr auto kAnswerTime = std::chrono::seconds(2);
// Properties are read a megabyte at a time, in 32-bit units.
constexpr long kReadUnits = 1 << 18;
// Request units left for ChangeProperty's own fields.
constexpr long kRequestHeadroom = 64;

struct XFreeDeleter {
	void operator()(unsigned char* data) const { XFree(data); }
};

// A property's value as Xlib hands it over: for format 32, longs.
struct Property {
	Atom type = None;
	int format = 0;
	std::string bytes;
};

// Reads and deletes a property; nothing when it is not there.
std::optional<Property> TakeProperty(::Display* display, ::Window window, Atom name)
{
	Property property;
	long offset = 0;
	while (true) {
		Atom type;
		int format;
		unsigned long count;
		unsigned long left;
		unsigned char* data = nullptr;
		// The property goes with its last piece only: deleting it is what
		// asks an owner sending in pieces (INCR) for the next one.
		int status = XGetWindowProperty(display, window, name, offset, kReadUnits, True,
			AnyPropertyType, &type, &format, &count, &left, &data);
		std::unique_ptr<unsigned char, XFreeDeleter> owned(data);
		if (status != Success || type == None)
			return std::nullopt;
		property.type = type;
		property.format = format;
		size_t itemSize = format == 32 ? sizeof(long) : size_t(format) / 8;
		property.bytes.append(reinterpret_cast<const char*>(data), count * itemSize);
		if (left == 0)
			return property;
		offset += long(count) * format / 32;
	}
}

std::vector<Atom> AtomsOf(const Property& property)
{
	std::vector<Atom> atoms(property.bytes.size() / sizeof(long));
	for (size_t i = 0; i < atoms.size(); i++) {
		long atom;
		memcpy(&atom, property.bytes.data() + i * sizeof(long), sizeof(long));
		atoms[i] = Atom(atom);
	}
	return atoms;
}

std::string Latin1ToUtf8(const std::string& text)
{
	std::string utf8;
	utf8.reserve(text.size());
	for (unsigned char c : text) {
		if (c < 0x80)
			utf8 += char(c);
		else {
			utf8 += char(0xc0 | c >> 6);
			utf8 += char(0x80 | (c & 0x3f));
		}
	}
	return utf8;
}

bool IsAscii(const std::string& text)
{
	return std::all_of(text.begin(), text.end(),
		[](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

struct Atoms {
	Atom selection = None;
	Atom targets = None;
	Atom timestamp = None;
	Atom incr = None;
	Atom utf8String = None;
	Atom textUtf8 = None;
	Atom textPlain = None;
	// Where answers to the kit's reads arrive.
	Atom answer = None;
	// Changed only to learn the server's time.
	Atom clock = None;
};

Atoms InternAtoms(::Display* display, const char* selection)
{
	const char* names[] = {selection, "TARGETS", "TIMESTAMP", "INCR", "UTF8_STRING",
		"text/plain;charset=utf-8", "text/plain", "VARNEL_CLIPBOARD", "VARNEL_CLOCK"};
	Atom atoms[std::size(names)];
	XInternAtoms(display, const_cast<char**>(names), int(std::size(names)), False, atoms);
	return {atoms[0], atoms[1], atoms[2], atoms[3], atoms[4], atoms[5], atoms[6], atoms[7],
		atoms[8]};
}

// A format the kit reads, and the targets that give it, best first.
struct Conversion {
	std::string type;
	std::vector<Atom> targets;
};

struct Offered {
	std::string type;
	std::string bytes;
	Atom atom = None;
};

}

class Selection::State {
public:
	State(const char* name, std::function<void()> takenElsewhere)
		: fName(name), fTakenElsewhere(std::move(takenElsewhere)) {}

	void Connect(SDL_Window* window);
	void Offer(ClipboardFormats formats);
	void Read(ClipboardDone done);
	void Handle(const XEvent& event);
	int WaitLimit() const;
	void Expire();
	void Close();

private:
	struct Reading {
		ClipboardDone done;
		// Of the conversions asked for, which the answers carry back.
		Time time = CurrentTime;
		// TARGETS, then the first target of left's first.
		Atom target = None;
		std::deque<Conversion> left;
		ClipboardFormats formats;
		// The answer comes in pieces (INCR), gathered here.
		bool incremental = false;
		Property pieces;
		Clock::time_point deadline;
	};

	void _EnsureWindow();
	Time _ServerTime();
	static Bool _IsClockEvent(::Display* display, XEvent* event, XPointer state);
	void _Claim();
	ClipboardFormats _OwnFormats() const;
	void _Answer(const XSelectionRequestEvent& request);
	bool _Convert(const XSelectionRequestEvent& request, Atom property);
	const std::string* _BytesFor(Atom target) const;
	void _Cleared(const XSelectionClearEvent& event);
	void _StartRead();
	void _Ask(Atom target);
	void _Answered(const XSelectionEvent& event);
	void _PieceArrived(const XPropertyEvent& event);
	void _Received(const Property& value);
	void _Refused();
	void _Next();
	void _Finish(status_t status);

	const char* const fName;
	const std::function<void()> fTakenElsewhere;
	::Display* fDisplay = nullptr;
	// Made when first needed.
	::Window fWindow = None;
	Atoms fAtoms;
	std::vector<Conversion> fWanted;
	// The most a reply carries, in bytes.
	size_t fMaxBytes = 0;

	// What the process offers; empty once another program took the selection.
	std::vector<Offered> fOffered;
	bool fOwned = false;
	Time fOwnedSince = CurrentTime;

	std::deque<ClipboardDone> fWaiting;
	std::optional<Reading> fReading;
};

void Selection::State::Connect(SDL_Window* window)
{
	if (fDisplay != nullptr)
		return;
	SDL_SysWMinfo info;
	SDL_VERSION(&info.version);
	if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
		return;
	fDisplay = info.info.x11.display;
	fAtoms = InternAtoms(fDisplay, fName);
	for (const char* type : kClipboardReadFormats) {
		if (strcmp(type, "text/plain") == 0) {
			fWanted.push_back({type, {fAtoms.utf8String, fAtoms.textUtf8, fAtoms.textPlain,
				XA_STRING}});
		} else
			fWanted.push_back({type, {XInternAtom(fDisplay, type, False)}});
	}
	// Larger data would go in pieces (INCR), which the kit does not send: a
	// ChangeProperty over the server's request size would fail, so such a
	// conversion is refused instead.
	long units = XExtendedMaxRequestSize(fDisplay);
	if (units == 0)
		units = XMaxRequestSize(fDisplay);
	fMaxBytes = size_t(units - kRequestHeadroom) * 4;
	if (!fOffered.empty())
		_Claim();
}

void Selection::State::Offer(ClipboardFormats formats)
{
	// Nothing offered empties the selection: given up when the kit holds it,
	// taken with nothing in it from a program that holds it.
	if (formats.empty() && (fDisplay == nullptr || fOwned
			|| XGetSelectionOwner(fDisplay, fAtoms.selection) == None)) {
		if (fOwned) {
			XSetSelectionOwner(fDisplay, fAtoms.selection, None, _ServerTime());
			XFlush(fDisplay);
		}
		fOwned = false;
		fOffered.clear();
		return;
	}
	fOffered.clear();
	for (auto& [type, bytes] : formats)
		fOffered.push_back({std::move(type), std::move(bytes)});
	if (fDisplay != nullptr)
		_Claim();
}

void Selection::State::_EnsureWindow()
{
	if (fWindow != None)
		return;
	fWindow = XCreateSimpleWindow(fDisplay, DefaultRootWindow(fDisplay), 0, 0, 1, 1, 0, 0, 0);
	// Property changes tell the server's time and bring pieces of large data.
	XSelectInput(fDisplay, fWindow, PropertyChangeMask);
}

// Taking the selection and asking for it need a time of the server's: a
// change to a property of the kit's window reports one.
Time Selection::State::_ServerTime()
{
	unsigned char nothing = 0;
	XChangeProperty(fDisplay, fWindow, fAtoms.clock, XA_INTEGER, 8, PropModeAppend, &nothing, 0);
	XEvent event;
	XIfEvent(fDisplay, &event, _IsClockEvent, reinterpret_cast<XPointer>(this));
	return event.xproperty.time;
}

Bool Selection::State::_IsClockEvent(::Display*, XEvent* event, XPointer state)
{
	const State& self = *reinterpret_cast<const State*>(state);
	return event->type == PropertyNotify && event->xproperty.window == self.fWindow
		&& event->xproperty.atom == self.fAtoms.clock;
}

void Selection::State::_Claim()
{
	_EnsureWindow();
	for (Offered& offered : fOffered)
		offered.atom = XInternAtom(fDisplay, offered.type.c_str(), False);
	Time time = _ServerTime();
	XSetSelectionOwner(fDisplay, fAtoms.selection, fWindow, time);
	fOwned = XGetSelectionOwner(fDisplay, fAtoms.selection) == fWindow;
	if (fOwned) {
		fOwnedSince = time;
		return;
	}
	fprintf(stderr, "Cannot take the %s selection\n", fName);
	fOffered.clear();
}

ClipboardFormats Selection::State::_OwnFormats() const
{
	ClipboardFormats formats;
	for (const Offered& offered : fOffered)
		formats.emplace_back(offered.type, offered.bytes);
	return formats;
}

void Selection::State::Handle(const XEvent& event)
{
	if (fWindow == None || event.xany.display != fDisplay)
		return;
	switch (event.type) {
		case SelectionRequest:
			if (event.xselectionrequest.owner == fWindow)
				_Answer(event.xselectionrequest);
			break;
		case SelectionClear:
			if (event.xselectionclear.window == fWindow
				&& event.xselectionclear.selection == fAtoms.selection)
				_Cleared(event.xselectionclear);
			break;
		case SelectionNotify:
			if (event.xselection.requestor == fWindow)
				_Answered(event.xselection);
			break;
		case PropertyNotify:
			if (event.xproperty.window == fWindow)
				_PieceArrived(event.xproperty);
			break;
	}
}

void Selection::State::_Answer(const XSelectionRequestEvent& request)
{
	// Clients older than the conventions name no property: the target's.
	Atom property = request.property != None ? request.property : request.target;
	XEvent reply = {};
	reply.xselection.type = SelectionNotify;
	reply.xselection.display = fDisplay;
	reply.xselection.requestor = request.requestor;
	reply.xselection.selection = request.selection;
	reply.xselection.target = request.target;
	reply.xselection.property = _Convert(request, property) ? property : None;
	reply.xselection.time = request.time;
	XSendEvent(fDisplay, request.requestor, False, NoEventMask, &reply);
	XFlush(fDisplay);
}

// Writes the conversion into the requestor's property; false to refuse,
// MULTIPLE among others.
bool Selection::State::_Convert(const XSelectionRequestEvent& request, Atom property)
{
	// A request from before the kit took the selection was meant for the
	// program that held it then.
	if (!fOwned || request.selection != fAtoms.selection
		|| (request.time != CurrentTime && request.time < fOwnedSince))
		return false;
	if (request.target == fAtoms.targets) {
		std::vector<Atom> targets = {fAtoms.targets, fAtoms.timestamp};
		auto add = [&targets](Atom atom) {
			if (std::find(targets.begin(), targets.end(), atom) == targets.end())
				targets.push_back(atom);
		};
		for (const Offered& offered : fOffered) {
			if (offered.atom == fAtoms.textPlain) {
				add(fAtoms.utf8String);
				add(fAtoms.textUtf8);
				if (IsAscii(offered.bytes))
					add(XA_STRING);
			}
			add(offered.atom);
		}
		XChangeProperty(fDisplay, request.requestor, property, XA_ATOM, 32, PropModeReplace,
			reinterpret_cast<unsigned char*>(targets.data()), int(targets.size()));
		return true;
	}
	if (request.target == fAtoms.timestamp) {
		long time = long(fOwnedSince);
		XChangeProperty(fDisplay, request.requestor, property, XA_INTEGER, 32, PropModeReplace,
			reinterpret_cast<unsigned char*>(&time), 1);
		return true;
	}
	const std::string* bytes = _BytesFor(request.target);
	if (bytes == nullptr || bytes->size() > fMaxBytes)
		return false;
	XChangeProperty(fDisplay, request.requestor, property, request.target, 8, PropModeReplace,
		reinterpret_cast<const unsigned char*>(bytes->data()), int(bytes->size()));
	return true;
}

const std::string* Selection::State::_BytesFor(Atom target) const
{
	const Offered* text = nullptr;
	for (const Offered& offered : fOffered) {
		if (offered.atom == target)
			return &offered.bytes;
		if (offered.atom == fAtoms.textPlain)
			text = &offered;
	}
	if (text == nullptr)
		return nullptr;
	// STRING is Latin-1, the same bytes only for ASCII.
	if (target == fAtoms.utf8String || target == fAtoms.textUtf8
		|| (target == XA_STRING && IsAscii(text->bytes)))
		return &text->bytes;
	return nullptr;
}

void Selection::State::_Cleared(const XSelectionClearEvent& event)
{
	// Not held: the kit gave it up itself. Earlier than the kit took it
	// last: a loss that taking it again undid.
	if (!fOwned || event.time < fOwnedSince)
		return;
	fOwned = false;
	fOffered.clear();
	if (fTakenElsewhere)
		fTakenElsewhere();
}

void Selection::State::Read(ClipboardDone done)
{
	fWaiting.push_back(std::move(done));
	_StartRead();
}

void Selection::State::_StartRead()
{
	while (!fReading && !fWaiting.empty()) {
		ClipboardDone done = std::move(fWaiting.front());
		fWaiting.pop_front();
		if (!fOffered.empty())
			done(B_OK, _OwnFormats());
		else if (fDisplay == nullptr)
			done(B_ERROR, {});
		else if (XGetSelectionOwner(fDisplay, fAtoms.selection) == None)
			done(B_OK, {});
		else {
			_EnsureWindow();
			fReading.emplace();
			fReading->done = std::move(done);
			fReading->time = _ServerTime();
			_Ask(fAtoms.targets);
		}
	}
}

void Selection::State::_Ask(Atom target)
{
	fReading->target = target;
	fReading->deadline = Clock::now() + kAnswerTime;
	XConvertSelection(fDisplay, fAtoms.selection, target, fAtoms.answer, fWindow,
		fReading->time);
	XFlush(fDisplay);
}

void Selection::State::_Answered(const XSelectionEvent& event)
{
	// An answer to a read that gave up carries another time or target.
	if (!fReading || fReading->incremental || event.selection != fAtoms.selection
		|| event.target != fReading->target
		|| (event.time != fReading->time && event.time != CurrentTime))
		return;
	std::optional<Property> value;
	if (event.property != None)
		value = TakeProperty(fDisplay, fWindow, event.property);
	if (!value)
		_Refused();
	else if (value->type == fAtoms.incr) {
		// Taking the property asked for the first piece.
		fReading->incremental = true;
		fReading->pieces = {};
		fReading->deadline = Clock::now() + kAnswerTime;
	} else
		_Received(*value);
}

void Selection::State::_PieceArrived(const XPropertyEvent& event)
{
	if (!fReading || !fReading->incremental || event.atom != fAtoms.answer
		|| event.state != PropertyNewValue)
		return;
	std::optional<Property> piece = TakeProperty(fDisplay, fWindow, fAtoms.answer);
	if (!piece)
		return;
	fReading->deadline = Clock::now() + kAnswerTime;
	Property& pieces = fReading->pieces;
	pieces.type = piece->type;
	pieces.format = piece->format;
	if (!piece->bytes.empty()) {
		pieces.bytes += piece->bytes;
		return;
	}
	// An empty piece ends the answer.
	fReading->incremental = false;
	Property whole = std::move(pieces);
	_Received(whole);
}

void Selection::State::_Received(const Property& value)
{
	if (fReading->target == fAtoms.targets) {
		if (value.format != 32) {
			_Refused();
			return;
		}
		std::vector<Atom> offered = AtomsOf(value);
		for (const Conversion& wanted : fWanted) {
			Conversion conversion{wanted.type, {}};
			for (Atom target : wanted.targets) {
				if (std::find(offered.begin(), offered.end(), target) != offered.end())
					conversion.targets.push_back(target);
			}
			if (!conversion.targets.empty())
				fReading->left.push_back(std::move(conversion));
		}
		_Next();
		return;
	}
	if (value.format != 8) {
		_Refused();
		return;
	}
	fReading->formats.emplace_back(fReading->left.front().type,
		fReading->target == XA_STRING ? Latin1ToUtf8(value.bytes) : value.bytes);
	fReading->left.pop_front();
	_Next();
}

void Selection::State::_Refused()
{
	if (fReading->target == fAtoms.targets) {
		// Programs older than TARGETS may still convert to the formats:
		// each is asked for in turn.
		fReading->left.assign(fWanted.begin(), fWanted.end());
	} else {
		std::vector<Atom>& targets = fReading->left.front().targets;
		targets.erase(targets.begin());
		if (targets.empty())
			fReading->left.pop_front();
	}
	_Next();
}

void Selection::State::_Next()
{
	if (fReading->left.empty())
		_Finish(B_OK);
	else
		_Ask(fReading->left.front().targets.front());
}

void Selection::State::_Finish(status_t status)
{
	ClipboardDone done = std::move(fReading->done);
	ClipboardFormats formats = status == B_OK ? std::move(fReading->formats)
		: ClipboardFormats();
	fReading.reset();
	done(status, std::move(formats));
	_StartRead();
}

int Selection::State::WaitLimit() const
{
	if (!fReading)
		return -1;
	auto left = std::chrono::ceil<std::chrono::milliseconds>(fReading->deadline - Clock::now());
	return int(std::max<int64_t>(left.count(), 0));
}

void Selection::State::Expire()
{
	if (!fReading || Clock::now() < fReading->deadline)
		return;
	// Whatever the owner still writes there is no answer to the next read.
	XDeleteProperty(fDisplay, fWindow, fAtoms.answer);
	XFlush(fDisplay);
	_Finish(B_TIMED_OUT);
}

void Selection::State::Close()
{
	std::deque<ClipboardDone> reads;
	if (fReading)
		reads.push_back(std::move(fReading->done));
	fReading.reset();
	std::move(fWaiting.begin(), fWaiting.end(), std::back_inserter(reads));
	fWaiting.clear();
	if (fWindow != None) {
		XDestroyWindow(fDisplay, fWindow);
		XFlush(fDisplay);
		fWindow = None;
	}
	fOwned = false;
	fOffered.clear();
	for (ClipboardDone& done : reads)
		done(B_ERROR, {});
}

Selection::Selection(const char* name, std::function<void()> takenElsewhere)
	: fState(std::make_unique<State>(name, std::move(takenElsewhere)))
{
}

Selection::~Selection()
{
	fState->Close();
}

void Selection::Connect(SDL_Window* window)
{
	fState->Connect(window);
}

void Selection::Offer(ClipboardFormats formats)
{
	fState->Offer(std::move(formats));
}

void Selection::Read(ClipboardDone done)
{
	fState->Read(std::move(done));
}

void Selection::Handle(const SDL_SysWMmsg& message)
{
	if (message.subsystem == SDL_SYSWM_X11)
		fState->Handle(message.msg.x11.event);
}

int Selection::WaitLimit() const
{
	return fState->WaitLimit();
}

void Selection::Expire()
{
	fState->Expire();
}

void Selection::Close()
{
	fState->Close();
}

}
