// Windows that come and go (drag images, menus, alerts and plain windows)
// while other threads post, and where the keyboard goes when they close.

#include <string>

#include "ControlTestSupport.h"
#include "WindowStress.h"

using namespace ControlTest;
using InterfaceTest::ActivationWindow;

namespace {

class ClosingTest : public ControlWindowTest {
protected:
	ActivationWindow* ShowWindow(float left)
	{
		auto* window = new ActivationWindow(BRect(left, 100, left + 49, 149));
		fWindows.push_back(window);
		window->Show();
		Idle();
		return window;
	}

	// Hides the window, or with quit, lets it go.
	void Close(BWindow* window, bool quit)
	{
		ASSERT_TRUE(window->Lock());
		if (quit) {
			Forget(window);
			window->Quit();
		} else {
			window->Hide();
			window->Unlock();
		}
		Idle();
	}

	static bool Active(BWindow* window)
	{
		return Locked(window, [&] { return window->IsActive(); });
	}
};

TEST_F(ClosingTest, TheWindowThatOpenedAClosingOneGetsTheKeyboardBack)
{
	ActivationWindow* main = ShowWindow(0);
	for (bool quit : {false, true}) {
		ActivationWindow* opened = ShowWindow(100);
		EXPECT_TRUE(Active(opened));
		EXPECT_FALSE(Active(main));
		Close(opened, quit);
		EXPECT_TRUE(Active(main));
	}
	EXPECT_EQ(main->changes, "+-+-+");

	// Up the chain past an opener that has gone meanwhile.
	ActivationWindow* first = ShowWindow(100);
	ActivationWindow* second = ShowWindow(200);
	Close(first, true);
	Close(second, true);
	EXPECT_TRUE(Active(main));

	// A window that closes while another has the keyboard leaves it there.
	ActivationWindow* other = ShowWindow(100);
	Locked(main, [&] { main->Activate(); });
	Idle();
	EXPECT_EQ(other->changes, "+-");
	Close(other, false);
	EXPECT_TRUE(Active(main));
	EXPECT_EQ(other->changes, "+-");
}

TEST_F(ClosingTest, DragsMenusAndAlertsComeAndGoWhileOtherThreadsPost)
{
	constexpr int32 kRounds = 20;
	auto* host = new WindowStress::HostWindow(BRect(100, 100, 299, 249));
	fWindows.push_back(host);
	host->Show();
	Idle();
	WindowStress::Result result = WindowStress::Run(host, kRounds);
	EXPECT_TRUE(result.idle);
	EXPECT_EQ(result.received, result.posted);
	EXPECT_EQ(result.answered, kRounds);
	EXPECT_EQ(result.leftOver, 0);
	// Each alert took the keyboard and gave it back.
	EXPECT_TRUE(Active(host));
}

}
