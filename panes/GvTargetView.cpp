#include "panes/GvTargetView.h"

#include <Bitmap.h>
#include <Message.h>
#include <Messenger.h>
#include <OS.h>
#include <Path.h>
#include <ScrollBar.h>
#include <UnicodeChar.h>
#include <Window.h>

#include <algorithm>
#include <cstring>

#include "ops/Operation.h"
#include "panes/Commands.h"
#include "panes/GvDragView.h"
#include "panes/Outcome.h"
#include "panes/Look.h"

namespace {

// Whether name begins with prefix, letters compared without case.
bool BeginsWith(const char* name, const char* prefix)
{
	while (*prefix != '\0') {
		uint32 wanted = BUnicodeChar::ToLower(BUnicodeChar::FromUTF8(&prefix));
		if (BUnicodeChar::ToLower(BUnicodeChar::FromUTF8(&name)) != wanted)
			return false;
	}
	return true;
}

}

GvTargetView::GvTargetView(BRect frame, const char* name, uint32 resizingMode,
	uint32 flags)
	: BView(frame, name, resizingMode, flags),
	  plainFont(be_plain_font),
	  boldFont(be_bold_font),
	  scrollFrame(NULL),
	  verticalBar(NULL),
	  horizontalBar(NULL),
	  dropRow(-1),
	  typedWhen(0)
{
	font_family family;
	if (FindDutchFamily(&family)) {
		plainFont.SetFamilyAndFace(family, B_REGULAR_FACE);
		boldFont.SetFamilyAndFace(family, B_BOLD_FACE);
	}
	plainFont.SetSize(10);
	boldFont.SetSize(13);
	SetFont(&plainFont, B_FONT_ALL);
}

bool GvTargetView::FindDutchFamily(font_family* found)
{
	bool matched = false;
	int32 familyCount = count_font_families();
	for (int32 i = 0; i < familyCount; i++) {
		font_family family;
		if (get_font_family(i, &family) == B_OK && std::strncmp(family, "Dutch", 5) == 0) {
			std::memcpy(*found, family, sizeof(font_family));
			matched = true;
		}
	}
	return matched;
}

void GvTargetView::MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage)
{
	bool over = transit == B_ENTERED_VIEW || transit == B_INSIDE_VIEW;
	const BMessage* drag = _PaneDrag(dragMessage);
	SetDropRow(over && drag != NULL ? DropRowAt(where, drag) : -1);
}

bool GvTargetView::TakesDrop(const BMessage* drag, const entry_ref& folder,
	bool readOnlyFolder) const
{
	if ((drag->what != GV_COPY && drag->what != GV_MOVE && drag->what != GV_LINK)
		|| !drag->HasRef(GV_SOURCE_REF))
		return false;
	if (readOnlyFolder || DragHolds(drag, folder) || IsTrashOwnFolder(&folder))
		return false;
	if (drag->what != GV_MOVE && folder == trashRef)
		return false;
	// Several entries go where any one of them can; the others are told.
	entry_ref source;
	for (int32 i = 0; drag->FindRef(GV_SOURCE_REF, i, &source) == B_OK; i++) {
		if (drag->what == GV_MOVE ? WhyKept(&source) == NULL
				: drag->what == GV_LINK || !drag->GetBool(GV_FOLDER, i, false)
					|| !HoldsDesktopOrTrash(&source))
			return true;
	}
	return false;
}

bool GvTargetView::TellIfBusy(const entry_ref& ref, const char* verb)
{
	const char* why = GvOperation::WhyBusy(ref);
	if (why != NULL)
		GvOutcome::TellFailure(verb, ref.name, why);
	return why != NULL;
}

bool GvTargetView::DragHolds(const BMessage* drag, const entry_ref& ref)
{
	entry_ref source;
	for (int32 i = 0; drag->FindRef(GV_SOURCE_REF, i, &source) == B_OK; i++) {
		if (source == ref)
			return true;
	}
	return false;
}

void GvTargetView::SetDropRow(int32 index)
{
	if (index == dropRow)
		return;
	if (dropRow >= 0)
		Invalidate(DropFrame(dropRow));
	dropRow = index;
	if (dropRow >= 0)
		Invalidate(DropFrame(dropRow));
}

void GvTargetView::DrawDropOutline(int32 index)
{
	if (index != dropRow)
		return;
	PushState();
	SetHighColor(GV_FOCUS);
	SetPenSize(1);
	StrokeRect(DropFrame(index));
	PopState();
}

void GvTargetView::AdjustScrollBar(BScrollBar* bar, float data, float visible, float excess)
{
	if (bar == NULL)
		return;
	bar->SetRange(0, std::max(excess, 0.0f));
	bar->SetProportion(data > 0 ? visible / data : 1.0f);
}

void GvTargetView::TakeScrollBars()
{
	horizontalBar = ScrollBar(B_HORIZONTAL);
	if (horizontalBar != NULL)
		horizontalBar->SetSteps(20, 100);
	verticalBar = ScrollBar(B_VERTICAL);
	if (verticalBar != NULL)
		verticalBar->SetSteps(20, 200);
}

void GvTargetView::ScrollRowIntoView(float top, bool firstRow)
{
	if (top < Bounds().top)
		ScrollTo(0, firstRow ? 0 : top);
	if (top + 20 > Bounds().bottom) {
		if (top > Bounds().bottom)
			ScrollTo(0, top);
		else
			ScrollBy(0, 20);
	}
}

bool GvTargetView::HandlePaneKey(const char* bytes, BMessenger* otherPane)
{
	char key = bytes[0];
	BMessage* event = _CurrentEvent();
	int32 modifiers = EventModifiers();
	// With Alt the arrows walk through folders instead of rows.
	bool alt = (modifiers & B_COMMAND_KEY) != 0;
	switch (key) {
		case B_PAGE_UP:
			ScrollBy(0, -Bounds().Height());
			return true;
		case B_PAGE_DOWN:
			ScrollBy(0, Bounds().Height());
			return true;
		case B_HOME:
			Select(0);
			return true;
		case B_END:
			Select(LastRow());
			return true;
		case B_TAB:
			_FocusOtherPane(otherPane);
			return true;
		case B_DELETE:
			_WindowCommand(GV_DELETE);
			return true;
		case B_BACKSPACE:
			_WindowCommand(GV_SHOW_PARENT);
			return true;
		case B_UP_ARROW:
		case B_DOWN_ARROW:
		{
			if (alt && key == B_UP_ARROW) {
				_WindowCommand(GV_SHOW_PARENT);
				return true;
			}
			// Each pane's Select says what lies past either end.
			int32 index = SelectedRow() + (key == B_UP_ARROW ? -1 : 1);
			UnSelect();
			Select(index);
			return true;
		}
		case B_LEFT_ARROW:
		case B_RIGHT_ARROW:
			if (!alt)
				return false;
			_WindowCommand(key == B_LEFT_ARROW ? GV_GO_BACK : GV_GO_FORWARD);
			return true;
		case B_FUNCTION_KEY:
			_FunctionKey(event != NULL ? event->GetInt32(GV_KEY, 0) : 0, modifiers, otherPane);
			return true;
		default:
			return _TypeAhead(bytes, modifiers);
	}
}

void GvTargetView::_FunctionKey(int32 key, int32 modifiers, BMessenger* otherPane)
{
	switch (key) {
		case B_F2_KEY:
			_WindowCommand(GV_ASK_RENAME);
			break;
		case B_F5_KEY:
		{
			// The tree reads its folders again; the list reads its own.
			BMessage refresh(GV_REFRESH);
			refresh.AddInt32(GV_EVENT, GV_REFRESH);
			Window()->PostMessage(&refresh, this);
			if (otherPane != NULL)
				otherPane->SendMessage(&refresh, (BHandler*)NULL, B_INFINITE_TIMEOUT);
			break;
		}
		case B_F6_KEY:
			_FocusOtherPane(otherPane);
			break;
		case B_F10_KEY:
			if ((modifiers & B_SHIFT_KEY) != 0)
				PopRowMenu(SelectedRow());
			break;
		case GV_MENU_KEY:
			PopRowMenu(SelectedRow());
			break;
	}
}

void GvTargetView::_WindowCommand(uint32 command)
{
	Window()->PostMessage(command, Window());
}

bool GvTargetView::_TypeAhead(const char* bytes, int32 modifiers)
{
	if (uint8(bytes[0]) < ' ' || (modifiers & (B_CONTROL_KEY | B_COMMAND_KEY)) != 0)
		return false;
	bigtime_t now = system_time();
	if (now - typedWhen > 1000000)
		typed.clear();
	typedWhen = now;
	typed += bytes;

	int32 last = LastRow();
	for (int32 index = 0; index <= last; index++) {
		if (BeginsWith(RowName(index).c_str(), typed.c_str())) {
			// Selecting the tree's row again would read the list again.
			if (index != SelectedRow())
				Select(index);
			break;
		}
	}
	return true;
}

// Both panes live in one window, so the other one is at hand.
void GvTargetView::_FocusOtherPane(BMessenger* otherPane)
{
	BView* other = otherPane != NULL ? dynamic_cast<BView*>(otherPane->Target(NULL)) : NULL;
	if (other != NULL)
		other->MakeFocus(true);
}

void GvTargetView::CurrentClick(int32* buttons, int32* clicks)
{
	BMessage* event = _CurrentEvent();
	*buttons = event != NULL ? event->GetInt32(GV_BUTTONS, 0) : 0;
	*clicks = event != NULL ? event->GetInt32(GV_CLICKS, 1) : 1;
}

BMessage* GvTargetView::_CurrentEvent()
{
	// A pane driven without a window (as the benchmarks do) has no event.
	return Window() != NULL ? Window()->CurrentMessage() : NULL;
}

int32 GvTargetView::EventModifiers()
{
	BMessage* event = _CurrentEvent();
	return event != NULL ? event->GetInt32(GV_MODIFIERS, 0) : 0;
}

uint32 GvTargetView::DragCode()
{
	return DragCode(EventModifiers());
}

uint32 GvTargetView::DragCode(int32 modifiers)
{
	if ((modifiers & B_CONTROL_KEY) == 0)
		return GV_MOVE;
	return (modifiers & B_SHIFT_KEY) != 0 ? GV_LINK : GV_COPY;
}

void GvTargetView::AddDragSource(BMessage* message, const entry_ref& ref)
{
	message->AddRef(GV_SOURCE_REF, &ref);
	if (message->what == GV_MOVE)
		return;
	BEntry entry(&ref, false);
	BPath path;
	entry.GetPath(&path);
	message->AddFlat(GV_SOURCE_PATH, &path);
}

void GvTargetView::AddSource(BMessage* message, const entry_ref& ref, bool folder, bool link,
	size_t count)
{
	AddDragSource(message, ref);
	message->AddBool(GV_FOLDER, folder);
	if (count > 1 || link)
		message->AddBool(GV_IS_LINK, link);
}

void GvTargetView::DragWithImage(BMessage* message, BBitmap* icon, const char* name,
	float width)
{
	std::vector<entry_ref> refs;
	entry_ref ref;
	for (int32 i = 0; message->FindRef(GV_SOURCE_REF, i, &ref) == B_OK; i++)
		refs.push_back(ref);
	// Other programs get what could be named; the entries that have gone
	// meanwhile are told of at the drop, within the program.
	std::vector<std::string> paths;
	GvClipboard::Paths(refs, &paths);
	GvClipboard::Encode(paths, false, message);
	BRect frame(0, 0, width, 19);
	BBitmap* image = new BBitmap(frame, B_CMAP8, true);
	image->Lock();
	image->AddChild(new GvDragView(frame, icon, name, message->what));
	image->Unlock();
	DragMessage(message, image, BPoint(-18, -10));
}
