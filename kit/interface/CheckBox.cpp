/*
 * Draws a 12-pixel box with the label beside it, and toggles the value when a click is released
 * inside the view. MouseDown starts tracking only for an enabled box; MouseUp flips the value
 * between on and off and calls Invoke. GetPreferredSize uses the same box size and gap as Draw.
 */
#include <CheckBox.h>

#include <cmath>

#include <Window.h>

#include "ControlLook.h"
#include "ViewData.h"

namespace look = BPrivate::ControlLook;

namespace {

constexpr float kBox = 12;
constexpr float kLabelGap = 6;

}

BCheckBox::BCheckBox(BRect frame, const char* name, const char* label, BMessage* message,
	uint32 resizingMode, uint32 flags)
	:
	BControl(frame, name, label, message, resizingMode, flags)
{
}

void BCheckBox::Draw(BRect)
{
	BPrivate::StateGuard state(this);
	SetDrawingMode(B_OP_COPY);
	SetPenSize(1);
	BRect bounds = Bounds();
	// This centres the box vertically: for bounds rows 0 to 19, top is floor(8 / 2) = 4, so the
	// box covers rows 4 to 15.
	float top = std::floor((bounds.top + bounds.bottom + 1 - kBox) / 2);
	BRect box(bounds.left, top, bounds.left + kBox - 1, top + kBox - 1);
	SetHighColor(IsEnabled() ? look::kLight : look::kFace);
	// The fill is inset by 1 so that the bevel can draw the outer ring.
	FillRect(box.InsetByCopy(1, 1));
	look::DrawBevel(this, box, false);
	if (Value() == B_CONTROL_ON) {
		rgb_color ink = IsEnabled() ? look::kText : look::kDisabledText;
		SetHighColor(ink);
		BRect mark = box.InsetByCopy(3, 3);
		StrokeLine(mark.LeftTop(), mark.RightBottom());
		StrokeLine(mark.LeftBottom(), mark.RightTop());
	}
	float x = box.right + kLabelGap;
	float baseline = look::CenteredBaseline(this, bounds);
	SetHighColor(IsEnabled() ? look::kText : look::kDisabledText);
	DrawString(Label(), BPoint(x, baseline));
	if (IsFocus() && Window()->IsActive()) {
		SetHighColor(ui_color(B_KEYBOARD_NAVIGATION_COLOR));
		// The underline marks keyboard focus, 2 rows below the baseline, only while the window is
		// active.
		StrokeLine(BPoint(x, baseline + 2), BPoint(x + StringWidth(Label()) - 1, baseline + 2));
	}
}

void BCheckBox::MouseDown(BPoint)
{
	// A press on a disabled box starts no tracking, so its release changes nothing.
	fTracking = IsEnabled();
}

void BCheckBox::MouseUp(BPoint where)
{
	if (!fTracking)
		return;
	fTracking = false;
	if (Bounds().Contains(where)) {
		SetValue(Value() == B_CONTROL_ON ? B_CONTROL_OFF : B_CONTROL_ON);
		Invoke();
	}
}

void BCheckBox::GetPreferredSize(float* width, float* height)
{
	font_height fontHeight;
	GetFontHeight(&fontHeight);
	if (width != nullptr)
		*width = kBox + kLabelGap + std::ceil(StringWidth(Label())) + 2;
	if (height != nullptr)
		*height = std::max(kBox, std::ceil(fontHeight.ascent + fontHeight.descent)) + 4;
}
