// Drag images, pop-up menus and alerts that open and close in quick
// succession while other threads post to the window that opens them: the
// kit creates and destroys windows on the display with its other traffic
// in between. Run headless by WindowStressTest.cpp and on a real X display
// by tests/e2e/StressDemo.cpp.

#ifndef WINDOW_STRESS_H
#define WINDOW_STRESS_H

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include <Alert.h>
#include <Invoker.h>
#include <Message.h>
#include <PopUpMenu.h>
#include <MenuItem.h>
#include <View.h>
#include <Window.h>

#include "Display.h"
#include "MainLoop.h"

namespace WindowStress {

constexpr uint32 kPost = 'spst';
constexpr uint32 kOpenAndClose = 'sopn';
constexpr uint32 kAnswered = 'sans';

// Each kOpenAndClose opens a drag image, a pop-up menu and an alert and
// closes them at once, the way input would: a release of the buttons, an
// Escape through the display, an Enter to the alert.
class HostWindow : public BWindow {
public:
	explicit HostWindow(BRect frame)
		:
		BWindow(frame, "stress host", B_TITLED_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL, 0),
		fView(new BView(Bounds(), "stress view", B_FOLLOW_ALL, B_WILL_DRAW))
	{
		AddChild(fView);
	}

	void MessageReceived(BMessage* message) override
	{
		switch (message->what) {
			case kPost:
				posts++;
				fView->Invalidate();
				break;
			case kAnswered:
				answers++;
				break;
			case kOpenAndClose:
				_OpenAndClose();
				break;
			default:
				BWindow::MessageReceived(message);
				break;
		}
	}

	std::atomic<int32> posts{0};
	std::atomic<int32> answers{0};

private:
	void _OpenAndClose()
	{
		BMessage drag('sdrg');
		fView->DragMessage(&drag, BRect(0, 0, 19, 19));
		BMessage release(B_MOUSE_UP);
		release.AddPoint("where", BPoint(5, 5));
		release.AddInt32("buttons", 0);
		PostMessage(&release);

		// Replacing the menu closes one that is still open.
		fMenu = std::make_unique<BPopUpMenu>("stress menu");
		fMenu->AddItem(new BMenuItem("Item", new BMessage('item')));
		fMenu->Go(ConvertToScreen(BPoint(10, 10)), false, true, true);
		if (auto self = BPrivate::Display::Default().Find(this))
			BPrivate::Display::Default().PostKey(*self, B_KEY_DOWN, "\x1b", 1, B_ESCAPE);

		BAlert* alert = new BAlert("", "Stress", "OK");
		alert->Go(new BInvoker(new BMessage(kAnswered), this));
		BMessage enter(B_KEY_DOWN);
		enter.AddString("bytes", "\n");
		alert->PostMessage(&enter);
	}

	BView* fView;
	std::unique_ptr<BPopUpMenu> fMenu;
};

struct Result {
	int32 posted = 0;
	int32 received = 0;
	int32 answered = 0;
	// Windows other than the host still on the display.
	int32 leftOver = 0;
	bool idle = false;
};

// rounds of kOpenAndClose, each while two threads post to the host.
inline Result Run(HostWindow* host, int32 rounds)
{
	constexpr int32 kPosters = 2;
	constexpr int32 kPostsPerRound = 50;
	for (int32 round = 0; round < rounds; round++) {
		std::vector<std::thread> posters;
		for (int32 i = 0; i < kPosters; i++) {
			posters.emplace_back([host] {
				for (int32 post = 0; post < kPostsPerRound; post++)
					host->PostMessage(kPost);
			});
		}
		host->PostMessage(kOpenAndClose);
		for (std::thread& poster : posters)
			poster.join();
	}
	Result result;
	result.idle = BPrivate::WaitForIdleLoopers(60000000);
	result.posted = rounds * kPosters * kPostsPerRound;
	result.received = host->posts;
	result.answered = host->answers;
	for (const auto& window : BPrivate::Display::Default().Windows())
		result.leftOver += window->owner != host ? 1 : 0;
	return result;
}

}

#endif
