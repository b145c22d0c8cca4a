// The status bar driven by messages from another thread, as the progress
// window's engine drives it.

#include <cmath>
#include <thread>

#include <StatusBar.h>

#include "ControlTestSupport.h"

using namespace ControlTest;

namespace {

class StatusBarTest : public ControlWindowTest {
protected:
	void SetUp() override
	{
		fBar = new BStatusBar(BRect(20, 10, 279, 30), "bar", "Copying: ", " items remaining");
		fWindow = ShowView(fBar, BRect(100, 100, 399, 159));
	}

	BWindow* fWindow;
	BStatusBar* fBar;
};

TEST_F(StatusBarTest, UpdatesFromAnotherThreadAddUpAndAResetStartsAgain)
{
	font_height height;
	be_plain_font->GetHeight(&height);
	Locked(fWindow, [&] {
		// As high as its text and bar, whatever the frame it was given.
		EXPECT_EQ(fBar->Frame().Height(),
			std::ceil(height.ascent) + std::ceil(height.descent) + 3 + 16 - 1);
		EXPECT_EQ(fBar->Frame().Width(), 259);
		fBar->SetMaxValue(1000);
	});
	std::thread engine([this] {
		BMessage update(B_UPDATE_STATUS_BAR);
		update.AddFloat("delta", 1.0f);
		for (int32 i = 0; i < 300; i++)
			fWindow->PostMessage(&update, fBar);
		BMessage texts(B_UPDATE_STATUS_BAR);
		texts.AddFloat("delta", 0.5f);
		texts.AddString("text", "file.txt");
		texts.AddString("trailing_text", "7");
		fWindow->PostMessage(&texts, fBar);
	});
	engine.join();
	Idle();
	Locked(fWindow, [&] {
		EXPECT_EQ(fBar->CurrentValue(), 300.5f);
		EXPECT_STREQ(fBar->Text(), "file.txt");
		EXPECT_STREQ(fBar->TrailingText(), "7");
		fBar->SetMaxValue(10);
		fBar->Update(25, "x", "y");
		// The value stays within the maximum.
		EXPECT_EQ(fBar->CurrentValue(), 10);
	});

	BMessage reset(B_RESET_STATUS_BAR);
	reset.AddString("label", "Deleting ");
	reset.AddString("trailing_label", " items remaining");
	fWindow->PostMessage(&reset, fBar);
	Idle();
	Locked(fWindow, [&] {
		EXPECT_EQ(fBar->CurrentValue(), 0);
		EXPECT_EQ(fBar->MaxValue(), 100);
		EXPECT_STREQ(fBar->Label(), "Deleting ");
		EXPECT_STREQ(fBar->TrailingLabel(), " items remaining");
		EXPECT_STREQ(fBar->Text(), "");
		EXPECT_STREQ(fBar->TrailingText(), "");
	});
	// Without labels, a reset clears them.
	fWindow->PostMessage(B_RESET_STATUS_BAR, fBar);
	Idle();
	EXPECT_STREQ(Locked(fWindow, [&] { return fBar->Label(); }), "");
}

TEST_F(StatusBarTest, TheLeftTextIsCutWithAnEllipsisAndTheBarFillsInItsColour)
{
	BRect frame;
	int32 baseline = 0;
	int32 bottom = 0;
	int32 rightStart = 0;
	float labelWidth = 0;
	float ellipsisWidth = 0;
	Locked(fWindow, [&] {
		fBar->SetBarColor(make_color(200, 0, 0));
		fBar->Update(50, "a name much too long to share its line with the count.txt", "12345");
		frame = fBar->Frame();
		font_height height;
		fBar->GetFontHeight(&height);
		baseline = int32(frame.top + std::ceil(height.ascent));
		bottom = baseline + int32(std::ceil(height.descent));
		rightStart = int32(frame.right) + 1
			- int32(std::ceil(fBar->StringWidth("12345 items remaining")));
		labelWidth = fBar->StringWidth("Copying: a");
		ellipsisWidth = fBar->StringWidth("\xe2\x80\xa6");
	});
	Idle();
	rgb_color paper = Pixel(fWindow, int32(frame.left) - 1, baseline);
	auto inkInColumn = [&](int32 x, int32 top) {
		for (int32 y = top; y <= bottom; y++) {
			if (Pixel(fWindow, x, y) != paper)
				return true;
		}
		return false;
	};
	int32 leftEnd = int32(frame.left);
	for (int32 x = leftEnd; x < rightStart; x++) {
		if (inkInColumn(x, int32(frame.top)))
			leftEnd = x;
	}
	EXPECT_LT(leftEnd, rightStart - 3);
	EXPECT_GT(leftEnd, frame.left + labelWidth);
	// The last columns hold only the dots on the baseline.
	for (int32 x = leftEnd - int32(ellipsisWidth / 2); x <= leftEnd; x++) {
		for (int32 y = int32(frame.top); y < baseline - 3; y++)
			EXPECT_EQ(Pixel(fWindow, x, y), paper) << x << ", " << y;
	}

	int32 y = int32(frame.bottom) - 8;
	EXPECT_EQ(Pixel(fWindow, int32(frame.left) + 10, y), make_color(200, 0, 0));
	EXPECT_EQ(Pixel(fWindow, int32(frame.right) - 10, y), InterfaceTest::kWhite);
}

}
