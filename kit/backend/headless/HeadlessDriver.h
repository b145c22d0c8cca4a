#ifndef KIT_BACKEND_HEADLESS_DRIVER_H
#define KIT_BACKEND_HEADLESS_DRIVER_H

#include <atomic>
#include <functional>
#include <mutex>

#include "Display.h"

namespace BPrivate {

// Windows live only in memory: their frames are what the windows presented,
// and the one most recently shown or activated is the active one.
class HeadlessDriver : public DisplayDriver {
public:
	void CreateWindow(const std::shared_ptr<DisplayWindow>&) override {}
	void DestroyWindow(const std::shared_ptr<DisplayWindow>&) override {}
	void UpdateWindow(const std::shared_ptr<DisplayWindow>&) override {}
	void ActivateWindow(const std::shared_ptr<DisplayWindow>& window) override;
	void Present(const std::shared_ptr<DisplayWindow>& window) override;
	BRect ScreenFrame() override;
	BRect WorkArea() override { return ScreenFrame(); }
	void OfferClipboard(ClipboardFormats formats) override;
	void ReadClipboard(std::function<void(status_t, ClipboardFormats)> done) override;
	// No other program shows here: every drag is the program's own.
	void DragMoved(const std::shared_ptr<const DragOffer>&) override {}
	void DragReleased(BPoint screenWhere, std::function<void(BPoint)> dropHere) override
	{
		dropHere(screenWhere);
	}

	void SetScreenSize(int32 width, int32 height);
	void SetPresentHook(std::function<void(const BWindow*)> hook);

private:
	std::atomic<int32> fWidth{1024};
	std::atomic<int32> fHeight{768};
	std::mutex fHookLock;
	std::function<void(const BWindow*)> fPresentHook;
	// The process's own clipboard: there is no desktop to share it with.
	std::mutex fClipboardLock;
	ClipboardFormats fClipboard;
};

}

#endif
