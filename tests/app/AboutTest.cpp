// The About window: its mail link and its version text.

#include "support/AppFixture.h"

#include <AppFileInfo.h>

#include "app/GvAboutView.h"
#include "app/GvAboutWindow.h"
#include "RosterPrivate.h"

using namespace AppTest;

namespace {

class AboutTest : public AppFixture {
protected:
	void TearDown() override
	{
		BPrivate::SetLaunchHook(nullptr);
		AppFixture::TearDown();
	}

	GvAboutWindow* About()
	{
		for (const auto& info : BPrivate::Headless::ListWindows()) {
			if (auto about = dynamic_cast<const GvAboutWindow*>(info.window))
				return const_cast<GvAboutWindow*>(about);
		}
		return nullptr;
	}

	void ClickAbout(BPoint where)
	{
		ASSERT_EQ(B_OK, BPrivate::Headless::PostMouse(About(), B_MOUSE_DOWN, where));
		ASSERT_EQ(B_OK, BPrivate::Headless::PostMouse(About(), B_MOUSE_UP, where, 0));
		Idle();
	}
};

}

TEST(AboutVersion, MinorNumberAddsTheThirdPartOnlyWhenNotZero)
{
	const struct {
		uint32 major, middle, minor;
		const char* text;
	} cases[] = {
		{ 2, 0, 0, "2.0" }, { 2, 0, 1, "2.0.1" }, { 2, 1, 0, "2.1" },
		{ UINT32_MAX, UINT32_MAX, UINT32_MAX, "4294967295.4294967295.4294967295" },
	};
	for (const auto& [major, middle, minor, text] : cases) {
		version_info version = {};
		version.major = major;
		version.middle = middle;
		version.minor = minor;
		EXPECT_EQ(text, GvAboutView::VersionText(version));
	}
}

TEST_F(AboutTest, MailLinkAnswersOnItsTextAndUnderlineOnly)
{
	Start();
	std::vector<std::string> launched;
	BPrivate::SetLaunchHook([&](const char* what) {
		launched.push_back(what);
		return B_OK;
	});
	be_app->PostMessage(B_ABOUT_REQUESTED);
	Idle();
	GvAboutWindow* about = About();
	ASSERT_NE(nullptr, about);
	about->Lock();
	EXPECT_STREQ("About Varnel...", about->Title());
	EXPECT_EQ(BRect(0, 0, 300, 220), about->Bounds());
	BRect mail = about->aboutView->mailRect;
	about->Unlock();

	// From 12 above the address's baseline (125) to 3 below it, where the
	// underline is.
	EXPECT_EQ(113, mail.top);
	EXPECT_EQ(128, mail.bottom);
	EXPECT_GT(mail.left, 40);
	EXPECT_GT(mail.right, mail.left + 50);
	ClickAbout(BPoint(25, 120));
	ClickAbout(BPoint(mail.left + 5, 129));
	EXPECT_TRUE(launched.empty());
	ClickAbout(BPoint(mail.left + 5, 128));
	EXPECT_EQ(std::vector<std::string>{
		std::string("application/x-vnd.Be.URL.mailto mailto:") + kVarnelMail }, launched);

	// The icon is drawn at (20, 20), and the version line goes on after its
	// dash with the program's short description, inside the window.
	const rgb_color grey = { 205, 205, 205, 255 };
	EXPECT_NE(grey, BPrivate::Headless::PixelAt(about, 21, 21));
	auto inked = [&](int32 left, int32 right) {
		for (int32 x = left; x <= right; x++) {
			for (int32 y = 68; y <= 84; y++) {
				if (BPrivate::Headless::PixelAt(about, x, y) != grey)
					return true;
			}
		}
		return false;
	};
	EXPECT_TRUE(inked(120, 200));
	EXPECT_FALSE(inked(290, 300));

	// Enter presses "Amazing !" and closes.
	ASSERT_EQ(B_OK, BPrivate::Headless::PostKey(about, "\n"));
	Idle();
	EXPECT_EQ(nullptr, About());
}
