#include "HeadlessDriver.h"

namespace BPrivate {

void HeadlessDriver::ActivateWindow(const std::shared_ptr<DisplayWindow>& window)
{
	Display::Default().SetActiveWindow(window);
}

void HeadlessDriver::Present(const std::shared_ptr<DisplayWindow>& window)
{
	std::lock_guard<std::mutex> guard(fHookLock);
	if (fPresentHook)
		fPresentHook(window->owner);
}

void HeadlessDriver::SetPresentHook(std::function<void(const BWindow*)> hook)
{
	std::lock_guard<std::mutex> guard(fHookLock);
	fPresentHook = std::move(hook);
}

void HeadlessDriver::OfferClipboard(ClipboardFormats formats)
{
	std::lock_guard<std::mutex> guard(fClipboardLock);
	fClipboard = std::move(formats);
}

void HeadlessDriver::ReadClipboard(std::function<void(status_t, ClipboardFormats)> done)
{
	ClipboardFormats read;
	{
		std::lock_guard<std::mutex> guard(fClipboardLock);
		read = fClipboard;
	}
	done(B_OK, std::move(read));
}

BRect HeadlessDriver::ScreenFrame()
{
	return BRect(0, 0, fWidth - 1, fHeight - 1);
}

void HeadlessDriver::SetScreenSize(int32 width, int32 height)
{
	fWidth = max_c(width, int32(1));
	fHeight = max_c(height, int32(1));
}

std::unique_ptr<DisplayDriver> CreateHeadlessDriver()
{
	return std::make_unique<HeadlessDriver>();
}

}
