#include <TextView.h>

#include <algorithm>
#include <cctype>

#include <AppDefs.h>
#include <Clipboard.h>
#include <Message.h>
#include <TypeConstants.h>
#include <Window.h>

#include <string>

#include "TextViewData.h"

using BPrivate::TextViewData;

namespace {

// The code point that starts bytes (a stray byte stands for itself).
uint32 FirstCharacter(const char* bytes, int32 numBytes)
{
	uint8 first = uint8(bytes[0]);
	int32 count = first >= 0xf0 ? 4 : first >= 0xe0 ? 3 : first >= 0xc0 ? 2 : 1;
	if (count == 1 || count > numBytes)
		return first;
	uint32 character = first & (0x7f >> count);
	for (int32 i = 1; i < count; i++)
		character = (character << 6) | (uint8(bytes[i]) & 0x3f);
	return character;
}

bool IsWordByte(char byte)
{
	return isalnum(uint8(byte)) || uint8(byte) >= 0x80 || byte == '_';
}

uint32 CurrentModifiers(const BView* view)
{
	const BMessage* message = view->Window() != nullptr
		? view->Window()->CurrentMessage() : nullptr;
	return message != nullptr ? uint32(message->GetInt32("modifiers", 0)) : modifiers();
}

}

void BTextView::AttachedToWindow()
{
	fTextViewData->Relayout();
	BView::AttachedToWindow();
}

void BTextView::DetachedFromWindow()
{
	fTextViewData->tracking = false;
	BView::DetachedFromWindow();
}

void BTextView::MouseDown(BPoint where)
{
	TextViewData& data = *fTextViewData;
	if (!data.selectable)
		return;
	MakeFocus(true);
	const BMessage* message = Window()->CurrentMessage();
	int32 clicks = message != nullptr ? message->GetInt32("clicks", 1) : 1;
	int32 offset = OffsetAt(where);
	if (clicks == 2) {
		int32 start = offset;
		int32 end = offset;
		while (start > 0 && IsWordByte(data.text[start - 1]))
			start--;
		while (end < TextLength() && IsWordByte(data.text[end]))
			end++;
		Select(start, end);
	} else
		data.SelectTo(offset, (CurrentModifiers(this) & B_SHIFT_KEY) != 0);
	data.tracking = true;
}

void BTextView::MouseMoved(BPoint where, uint32, const BMessage*)
{
	TextViewData& data = *fTextViewData;
	if (data.tracking)
		data.SelectTo(OffsetAt(where), true);
}

void BTextView::MouseUp(BPoint)
{
	fTextViewData->tracking = false;
}

void BTextView::KeyDown(const char* bytes, int32 numBytes)
{
	TextViewData& data = *fTextViewData;
	uint32 held = CurrentModifiers(this);
	bool shift = (held & B_SHIFT_KEY) != 0;
	int32 caret = data.Caret();
	// Moving without Shift first drops the selection towards the move.
	bool collapse = !shift && data.selStart != data.selEnd;
	switch (bytes[0]) {
		case B_LEFT_ARROW:
			data.SelectTo(collapse ? data.selStart : data.Previous(caret), shift);
			return;
		case B_RIGHT_ARROW:
			data.SelectTo(collapse ? data.selEnd : data.Next(caret), shift);
			return;
		case B_UP_ARROW:
		case B_DOWN_ARROW:
		{
			float height;
			BPoint point = PointAt(caret, &height);
			point.y += bytes[0] == B_UP_ARROW ? -height / 2 : height * 3 / 2;
			int32 line = LineAt(caret) + (bytes[0] == B_UP_ARROW ? -1 : 1);
			if (line >= 0 && line < CountLines())
				data.SelectTo(OffsetAt(point), shift);
			return;
		}
		case B_HOME:
			data.SelectTo(data.lines[LineAt(caret)].start, shift);
			return;
		case B_END:
			data.SelectTo(data.lines[LineAt(caret)].end, shift);
			return;
		default:
			break;
	}
	if (!data.editable) {
		BView::KeyDown(bytes, numBytes);
		return;
	}
	switch (bytes[0]) {
		case B_BACKSPACE:
			if (data.selStart == data.selEnd)
				Delete(data.Previous(data.selStart), data.selStart);
			else
				Delete();
			return;
		case B_DELETE:
			if (data.selStart == data.selEnd)
				Delete(data.selStart, data.Next(data.selStart));
			else
				Delete();
			return;
		default:
			break;
	}
	// Shortcuts are not text; those of the Edit menu work without one.
	if ((held & (B_COMMAND_KEY | B_CONTROL_KEY)) != 0) {
		switch (tolower(uint8(bytes[0]))) {
			case 'a': SelectAll(); break;
			case 'x': Cut(be_clipboard); break;
			case 'c': Copy(be_clipboard); break;
			case 'v': Paste(be_clipboard); break;
		}
		return;
	}
	bool control = uint8(bytes[0]) < B_SPACE && bytes[0] != B_TAB && bytes[0] != B_ENTER;
	if (control || data.disallowed.count(FirstCharacter(bytes, numBytes)) != 0) {
		BView::KeyDown(bytes, numBytes);
		return;
	}
	data.Replace(bytes, numBytes);
}

void BTextView::MessageReceived(BMessage* message)
{
	switch (message->what) {
		case B_CUT: Cut(be_clipboard); break;
		case B_COPY: Copy(be_clipboard); break;
		case B_PASTE: Paste(be_clipboard); break;
		case B_SELECT_ALL: SelectAll(); break;
		default: BView::MessageReceived(message);
	}
}

void BTextView::Copy(BClipboard* clipboard)
{
	const TextViewData& data = *fTextViewData;
	if (data.selStart == data.selEnd || !clipboard->Lock())
		return;
	clipboard->Clear();
	clipboard->Data()->AddData("text/plain", B_MIME_TYPE, data.text.data() + data.selStart,
		data.selEnd - data.selStart);
	clipboard->Commit();
	clipboard->Unlock();
}

void BTextView::Cut(BClipboard* clipboard)
{
	TextViewData& data = *fTextViewData;
	if (!data.editable || data.selStart == data.selEnd)
		return;
	Copy(clipboard);
	data.Replace("", 0);
}

void BTextView::Paste(BClipboard* clipboard)
{
	TextViewData& data = *fTextViewData;
	if (!data.editable || !clipboard->Lock())
		return;
	const void* bytes = nullptr;
	ssize_t size = 0;
	clipboard->Data()->FindData("text/plain", B_MIME_TYPE, &bytes, &size);
	std::string text;
	const char* from = static_cast<const char*>(bytes);
	for (ssize_t i = 0; i < size;) {
		uint8 first = uint8(from[i]);
		ssize_t count = first >= 0xf0 ? 4 : first >= 0xe0 ? 3 : first >= 0xc0 ? 2 : 1;
		count = std::min(count, size - i);
		if (first >= B_SPACE && data.disallowed.count(FirstCharacter(from + i, count)) == 0)
			text.append(from + i, count);
		i += count;
	}
	clipboard->Unlock();
	if (!text.empty())
		data.Replace(text.data(), int32(text.size()));
}

void BTextView::MakeFocus(bool focus)
{
	if (focus == IsFocus())
		return;
	BView::MakeFocus(focus);
	Invalidate();
}

void BTextView::WindowActivated(bool active)
{
	if (IsFocus())
		Invalidate();
	BView::WindowActivated(active);
}

void BTextView::FrameResized(float width, float height)
{
	TextViewData& data = *fTextViewData;
	if (data.wordWrap && !data.resizable)
		data.Relayout();
	BView::FrameResized(width, height);
}
