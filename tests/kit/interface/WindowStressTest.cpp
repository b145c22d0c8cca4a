// Windows that come and go (drag images, menus, alerts and plain windows)
// while other threads post, and where the keyboard goes when they close.

#include <string>

#include "ControlTestSupport.h"
#include "WindowStress.h"

using namespace ControlTest;

namespace {

class ActivationWindow : public BWindow {
public:
	explicit ActivationWindow(BRect frame)
		: BWindow(frame, "activation", B_TITLED_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL, 0) {}

	void WindowActivated(bool active) override { changes += active ? "+" : "-"; }

	std::string changes;
};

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
		window->Lock();
		bool active = window->IsActive();
		window->Unlock();
		return active;
	}
};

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
}

}
