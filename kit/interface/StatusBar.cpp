#include <StatusBar.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <Message.h>

#include "ControlLook.h"
#include "Utf8.h"
#include "ViewData.h"

namespace look = BPrivate::ControlLook;

namespace {

constexpr float kDefaultMax = 100;
constexpr float kTextGap = 3;
// Between the left-hand text and the right-hand one.
constexpr float kTextSpacing = 6;
constexpr char kEllipsis[] = "\xe2\x80\xa6";

std::string StringOrEmpty(const char* string)
{
	return string != nullptr ? string : "";
}

// text as view draws it within width: whole, or cut after a whole character
// with an ellipsis; empty when not even the ellipsis fits.
std::string Truncated(const BView* view, const std::string& text, float width)
{
	if (view->StringWidth(text.c_str()) <= width)
		return text;
	std::vector<size_t> cuts{0};
	const uint8* start = reinterpret_cast<const uint8*>(text.data());
	const uint8* end = start + text.size();
	for (const uint8* p = start; p < end;) {
		BPrivate::DecodeUtf8(p, end);
		cuts.push_back(p - start);
	}
	// The longest cut that fits; widths grow with the cut.
	std::string fitting;
	size_t low = 0;
	size_t high = cuts.size() - 1;
	while (low < high) {
		size_t middle = (low + high) / 2;
		std::string cut = text.substr(0, cuts[middle]) + kEllipsis;
		if (view->StringWidth(cut.c_str()) <= width) {
			fitting = std::move(cut);
			low = middle + 1;
		} else
			high = middle;
	}
	return fitting;
}

}

namespace BPrivate {

struct StatusBarData {
	std::string label;
	std::string trailingLabel;
	std::string text;
	std::string trailingText;
	float value = 0;
	float max = kDefaultMax;
	float barHeight = 16;
	rgb_color barColor = {50, 150, 255, 255};
};

}

BStatusBar::BStatusBar(BRect frame, const char* name, const char* label,
	const char* trailingLabel)
	:
	BView(frame, name, B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW | B_FRAME_EVENTS),
	fStatusBarData(std::make_unique<BPrivate::StatusBarData>())
{
	fStatusBarData->label = StringOrEmpty(label);
	fStatusBarData->trailingLabel = StringOrEmpty(trailingLabel);
}

BStatusBar::~BStatusBar() = default;

void BStatusBar::AttachedToWindow()
{
	if (Parent() != nullptr) {
		SetViewColor(Parent()->ViewColor());
		SetLowColor(Parent()->ViewColor());
	}
	float height;
	GetPreferredSize(nullptr, &height);
	ResizeTo(Bounds().Width(), height);
	BView::AttachedToWindow();
}

void BStatusBar::Draw(BRect)
{
	const BPrivate::StatusBarData& data = *fStatusBarData;
	BPrivate::StateGuard state(this);
	SetDrawingMode(B_OP_COPY);
	SetPenSize(1);
	BRect bounds = Bounds();
	font_height height;
	GetFontHeight(&height);
	float baseline = bounds.top + std::ceil(height.ascent);

	SetHighColor(look::kText);
	std::string right = data.trailingText + data.trailingLabel;
	float rightStart = bounds.right + 1 - std::ceil(StringWidth(right.c_str()));
	DrawString(right.c_str(), BPoint(rightStart, baseline));
	// The left-hand text gives way to the right-hand one.
	float room = rightStart - bounds.left - (right.empty() ? 0 : kTextSpacing);
	std::string left = Truncated(this, data.label + data.text, room);
	DrawString(left.c_str(), BPoint(bounds.left, baseline));

	BRect bar(bounds.left, bounds.bottom - data.barHeight + 1, bounds.right, bounds.bottom);
	look::DrawBevel(this, bar, false);
	BRect inside = bar.InsetByCopy(1, 1);
	SetHighColor(look::kDarkShadow);
	StrokeRect(inside);
	inside.InsetBy(1, 1);
	if (!inside.IsValid())
		return;
	float filled = data.max > 0 ? std::round(data.value / data.max * (inside.Width() + 1)) : 0;
	SetHighColor(look::kLight);
	FillRect(inside);
	if (filled >= 1) {
		SetHighColor(data.barColor);
		FillRect(BRect(inside.left, inside.top, inside.left + filled - 1, inside.bottom));
	}
}

void BStatusBar::MessageReceived(BMessage* message)
{
	switch (message->what) {
		case B_UPDATE_STATUS_BAR:
			Update(message->GetFloat("delta", 0), message->GetString("text"),
				message->GetString("trailing_text"));
			break;
		case B_RESET_STATUS_BAR:
			Reset(message->GetString("label"), message->GetString("trailing_label"));
			break;
		default:
			BView::MessageReceived(message);
			break;
	}
}

void BStatusBar::SetBarColor(rgb_color color)
{
	fStatusBarData->barColor = color;
	Invalidate();
}

rgb_color BStatusBar::BarColor() const
{
	return fStatusBarData->barColor;
}

void BStatusBar::SetBarHeight(float height)
{
	fStatusBarData->barHeight = std::max(height, 3.0f);
	if (Window() != nullptr) {
		float preferred;
		GetPreferredSize(nullptr, &preferred);
		ResizeTo(Bounds().Width(), preferred);
	}
	Invalidate();
}

float BStatusBar::BarHeight() const
{
	return fStatusBarData->barHeight;
}

void BStatusBar::SetText(const char* string)
{
	fStatusBarData->text = StringOrEmpty(string);
	Invalidate();
}

const char* BStatusBar::Text() const
{
	return fStatusBarData->text.c_str();
}

void BStatusBar::SetTrailingText(const char* string)
{
	fStatusBarData->trailingText = StringOrEmpty(string);
	Invalidate();
}

const char* BStatusBar::TrailingText() const
{
	return fStatusBarData->trailingText.c_str();
}

void BStatusBar::SetMaxValue(float max)
{
	fStatusBarData->max = std::max(max, 0.0f);
	_SetValue(fStatusBarData->value);
}

float BStatusBar::MaxValue() const
{
	return fStatusBarData->max;
}

float BStatusBar::CurrentValue() const
{
	return fStatusBarData->value;
}

const char* BStatusBar::Label() const
{
	return fStatusBarData->label.c_str();
}

const char* BStatusBar::TrailingLabel() const
{
	return fStatusBarData->trailingLabel.c_str();
}

void BStatusBar::Update(float delta, const char* text, const char* trailingText)
{
	// Through the setters, so that a bar made to show its texts otherwise
	// sees them whichever way they come.
	if (text != nullptr)
		SetText(text);
	if (trailingText != nullptr)
		SetTrailingText(trailingText);
	_SetValue(fStatusBarData->value + delta);
}

void BStatusBar::Reset(const char* label, const char* trailingLabel)
{
	BPrivate::StatusBarData& data = *fStatusBarData;
	data.label = StringOrEmpty(label);
	data.trailingLabel = StringOrEmpty(trailingLabel);
	data.text.clear();
	data.trailingText.clear();
	data.max = kDefaultMax;
	_SetValue(0);
}

void BStatusBar::GetPreferredSize(float* width, float* height)
{
	const BPrivate::StatusBarData& data = *fStatusBarData;
	font_height fontHeight;
	GetFontHeight(&fontHeight);
	if (width != nullptr) {
		std::string line = data.label + data.text + data.trailingText + data.trailingLabel;
		*width = std::ceil(StringWidth(line.c_str())) + 20;
	}
	if (height != nullptr) {
		*height = std::ceil(fontHeight.ascent) + std::ceil(fontHeight.descent) + kTextGap
			+ data.barHeight - 1;
	}
}

void BStatusBar::_SetValue(float value)
{
	fStatusBarData->value = std::clamp(value, 0.0f, fStatusBarData->max);
	Invalidate();
}
