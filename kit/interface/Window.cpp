#include <Window.h>

#include <algorithm>

#include <AppDefs.h>
#include <Bitmap.h>
#include <Message.h>
#include <View.h>

#include "Display.h"
#include "Utf8.h"
#include "ViewData.h"
#include "WindowData.h"

using BPrivate::Display;
using BPrivate::DisplayWindow;
using BPrivate::ViewAccess;
using BPrivate::WindowAccess;
using BPrivate::WindowData;

namespace {

struct LookAndFeel {
	window_look look;
	window_feel feel;
};

LookAndFeel LookAndFeelFor(window_type type)
{
	switch (type) {
		case B_DOCUMENT_WINDOW:
			return {B_DOCUMENT_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL};
		case B_MODAL_WINDOW:
			return {B_MODAL_WINDOW_LOOK, B_MODAL_APP_WINDOW_FEEL};
		case B_FLOATING_WINDOW:
			return {B_FLOATING_WINDOW_LOOK, B_FLOATING_APP_WINDOW_FEEL};
		case B_BORDERED_WINDOW:
			return {B_BORDERED_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL};
		default:
			return {B_TITLED_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL};
	}
}

int32 PixelSize(float extent)
{
	return max_c(int32(1), BPrivate::PixelCoordinate(extent) + 1);
}

// Gives the framebuffer the window's size; the views then redraw it all.
void SizeFramebuffer(BWindow* window)
{
	WindowData& data = WindowAccess::Data(window);
	BPrivate::Surface& surface = data.surface;
	surface.width = PixelSize(data.frame.Width());
	surface.height = PixelSize(data.frame.Height());
	int32 stride = surface.width + 2 * data.border;
	surface.bytesPerRow = stride * 4;
	surface.space = B_RGB32;
	data.framebuffer.assign(size_t(stride) * (surface.height + 2 * data.border), 0xffffffff);
	surface.bits = reinterpret_cast<uint8*>(data.framebuffer.data()
		+ size_t(data.border) * stride + data.border);
	BPrivate::DrawBorder(data);
	WindowAccess::LayoutChanged(window);
	WindowAccess::Invalidate(window, surface.Bounds());
}

}

namespace BPrivate {

void WindowAccess::Publish(BWindow* window)
{
	const WindowData& data = Data(window);
	if (data.display == nullptr)
		return;
	{
		std::lock_guard<std::mutex> guard(data.display->lock);
		data.display->frame = data.frame;
		data.display->border = data.border;
		data.display->minWidth = data.minWidth;
		data.display->minHeight = data.minHeight;
		data.display->title = BPrivate::ValidUtf8(data.title);
		data.display->look = data.look;
		data.display->feel = data.feel;
		data.display->flags = data.flags;
		data.display->visible = data.hideLevel <= 0;
	}
	Display::Default().Driver().UpdateWindow(data.display);
}

void WindowAccess::FitInWorkArea(BWindow* window)
{
	WindowData& data = Data(window);
	if (data.look == B_NO_BORDER_WINDOW_LOOK || data.look == B_BORDERED_WINDOW_LOOK)
		return;
	BRect area = Display::Default().Driver().WorkArea().InsetByCopy(data.border, data.border);
	window->ResizeTo(std::min(data.frame.Width(), area.Width()),
		std::min(data.frame.Height(), area.Height()));
	window->MoveTo(std::max(area.left, std::min(data.frame.left, area.right - data.frame.Width())),
		std::max(area.top, std::min(data.frame.top, area.bottom - data.frame.Height())));
}

void WindowAccess::Resize(BWindow* window, float width, float height)
{
	WindowData& data = Data(window);
	width = std::clamp(width, data.minWidth, data.maxWidth);
	height = std::clamp(height, data.minHeight, data.maxHeight);
	if (width == data.frame.Width() && height == data.frame.Height())
		return;
	data.frame.right = data.frame.left + width;
	data.frame.bottom = data.frame.top + height;
	SizeFramebuffer(window);
	data.topView->ResizeTo(width, height);
}

}

BWindow::BWindow(BRect frame, const char* title, window_type type, uint32 flags,
	uint32 workspace)
	:
	BLooper(title, B_DISPLAY_PRIORITY),
	fWindowData(std::make_unique<WindowData>())
{
	LookAndFeel lookAndFeel = LookAndFeelFor(type);
	_Init(frame, title, lookAndFeel.look, lookAndFeel.feel, flags, workspace);
}

BWindow::BWindow(BRect frame, const char* title, window_look look, window_feel feel,
	uint32 flags, uint32 workspace)
	:
	BLooper(title, B_DISPLAY_PRIORITY),
	fWindowData(std::make_unique<WindowData>())
{
	_Init(frame, title, look, feel, flags, workspace);
}

BWindow::BWindow(BBitmap* bitmap)
	:
	BLooper("offscreen"),
	fWindowData(std::make_unique<WindowData>())
{
	WindowData& data = *fWindowData;
	BRect bounds = bitmap->Bounds().OffsetToCopy(0, 0);
	data.frame = bounds;
	data.bitmap = bitmap;
	data.surface.bits = static_cast<uint8*>(bitmap->Bits());
	data.surface.bytesPerRow = bitmap->BytesPerRow();
	data.surface.space = bitmap->ColorSpace();
	data.surface.width = bounds.IntegerWidth() + 1;
	data.surface.height = bounds.IntegerHeight() + 1;
	data.hideLevel = 0;
	data.topView = new BView(bounds, "top view", B_FOLLOW_ALL, 0);
	data.topView->SetViewColor(B_TRANSPARENT_COLOR);
	ViewAccess::Attach(data.topView, this);
	// Never runs: drop the lock a looper is constructed with, so that any
	// thread can lock the bitmap.
	Unlock();
}

void BWindow::_Init(BRect frame, const char* title, window_look look, window_feel feel,
	uint32 flags, uint32 workspace)
{
	WindowData& data = *fWindowData;
	data.title = title != nullptr ? title : "";
	data.look = look;
	data.feel = feel;
	data.flags = flags;
	data.workspaces = workspace;
	data.frame = frame;
	data.border = BPrivate::BorderWidth(look);
	data.topView = new BView(Bounds(), "top view", B_FOLLOW_ALL, 0);
	ViewAccess::Attach(data.topView, this);
	SizeFramebuffer(this);
	BPrivate::RegisterWindow(this);
}

BWindow::~BWindow()
{
	WindowData& data = *fWindowData;
	if (data.bitmap == nullptr)
		BPrivate::UnregisterWindow(this);
	if (data.display != nullptr) {
		Display::Default().Driver().DestroyWindow(data.display);
		Display::Default().RemoveWindow(data.display);
	}
	BView* top = data.topView;
	ViewAccess::Detach(top);
	data.topView = nullptr;
	delete top;
}

// As on the platform, a window takes its own lock to add and remove views.
void BWindow::AddChild(BView* child, BView* before)
{
	if (Lock()) {
		fWindowData->topView->AddChild(child, before);
		Unlock();
	}
}

bool BWindow::RemoveChild(BView* child)
{
	if (!Lock())
		return false;
	bool removed = fWindowData->topView->RemoveChild(child);
	Unlock();
	return removed;
}

int32 BWindow::CountChildren() const
{
	return fWindowData->topView->CountChildren();
}

BView* BWindow::ChildAt(int32 index) const
{
	return fWindowData->topView->ChildAt(index);
}

BView* BWindow::FindView(const char* name) const
{
	BView* top = fWindowData->topView;
	for (int32 i = 0; i < top->CountChildren(); i++) {
		if (BView* found = top->ChildAt(i)->FindView(name))
			return found;
	}
	return nullptr;
}

BView* BWindow::FindView(BPoint point) const
{
	BView* found = ViewAccess::ViewAt(fWindowData->topView, point);
	return found != fWindowData->topView ? found : nullptr;
}

BView* BWindow::CurrentFocus() const
{
	return fWindowData->focus;
}

void BWindow::FrameMoved(BPoint) {}
void BWindow::FrameResized(float, float) {}
void BWindow::WindowActivated(bool) {}
void BWindow::MenusBeginning() {}
void BWindow::MenusEnded() {}

void BWindow::Show()
{
	WindowData& data = *fWindowData;
	if (data.bitmap != nullptr || data.hideLevel <= 0 || --data.hideLevel > 0)
		return;
	Display& display = Display::Default();
	bool created = data.display == nullptr;
	if (created) {
		WindowAccess::FitInWorkArea(this);
		data.display = std::make_shared<DisplayWindow>(this, BMessenger(this));
		display.AddWindow(data.display);
	}
	display.WindowShown(data.display);
	WindowAccess::LayoutChanged(this);
	WindowAccess::Invalidate(this, data.surface.Bounds());
	WindowAccess::Publish(this);
	if (created)
		display.Driver().CreateWindow(data.display);
	if (Thread() < 0)
		Run();
	if ((data.flags & B_AVOID_FOCUS) == 0)
		display.Driver().ActivateWindow(data.display);
}

void BWindow::Hide()
{
	WindowData& data = *fWindowData;
	if (++data.hideLevel != 1)
		return;
	WindowAccess::LayoutChanged(this);
	WindowAccess::Publish(this);
	if (data.display != nullptr)
		Display::Default().WindowHidden(data.display);
}

bool BWindow::IsHidden() const
{
	return fWindowData->hideLevel > 0;
}

void BWindow::Activate(bool active)
{
	if (active && fWindowData->display != nullptr && !IsHidden())
		Display::Default().Driver().ActivateWindow(fWindowData->display);
}

bool BWindow::IsActive() const
{
	return fWindowData->active;
}

void BWindow::SetTitle(const char* title)
{
	fWindowData->title = title != nullptr ? title : "";
	WindowAccess::Publish(this);
}

const char* BWindow::Title() const
{
	return fWindowData->title.c_str();
}

window_look BWindow::Look() const
{
	return fWindowData->look;
}

window_feel BWindow::Feel() const
{
	return fWindowData->feel;
}

uint32 BWindow::Flags() const
{
	return fWindowData->flags;
}

uint32 BWindow::Workspaces() const
{
	return fWindowData->workspaces;
}

BRect BWindow::Frame() const
{
	return fWindowData->frame;
}

BRect BWindow::Bounds() const
{
	return fWindowData->frame.OffsetToCopy(0, 0);
}

void BWindow::MoveTo(BPoint where)
{
	WindowData& data = *fWindowData;
	if (where == data.frame.LeftTop())
		return;
	data.frame.OffsetTo(where);
	WindowAccess::Publish(this);
	BMessage moved(B_WINDOW_MOVED);
	moved.AddPoint("where", where);
	PostMessage(&moved);
}

void BWindow::MoveTo(float x, float y)
{
	MoveTo(BPoint(x, y));
}

void BWindow::MoveBy(float dx, float dy)
{
	MoveTo(fWindowData->frame.LeftTop() + BPoint(dx, dy));
}

void BWindow::ResizeTo(float width, float height)
{
	WindowData& data = *fWindowData;
	if (data.bitmap != nullptr)
		return;
	BRect before = data.frame;
	WindowAccess::Resize(this, max_c(width, 0.0f), max_c(height, 0.0f));
	if (data.frame == before)
		return;
	WindowAccess::Publish(this);
	BMessage resized(B_WINDOW_RESIZED);
	resized.AddFloat("width", data.frame.Width());
	resized.AddFloat("height", data.frame.Height());
	PostMessage(&resized);
}

void BWindow::SetSizeLimits(float minWidth, float maxWidth, float minHeight, float maxHeight)
{
	WindowData& data = *fWindowData;
	data.minWidth = minWidth;
	data.maxWidth = max_c(minWidth, maxWidth);
	data.minHeight = minHeight;
	data.maxHeight = max_c(minHeight, maxHeight);
	WindowAccess::Publish(this);
	ResizeTo(data.frame.Width(), data.frame.Height());
}

void BWindow::GetSizeLimits(float* minWidth, float* maxWidth, float* minHeight,
	float* maxHeight) const
{
	const WindowData& data = *fWindowData;
	*minWidth = data.minWidth;
	*maxWidth = data.maxWidth;
	*minHeight = data.minHeight;
	*maxHeight = data.maxHeight;
}

void BWindow::ResizeBy(float dx, float dy)
{
	ResizeTo(fWindowData->frame.Width() + dx, fWindowData->frame.Height() + dy);
}

BPoint BWindow::ConvertToScreen(BPoint point) const
{
	return point + fWindowData->frame.LeftTop();
}

void BWindow::ConvertToScreen(BPoint* point) const
{
	*point = ConvertToScreen(*point);
}

BRect BWindow::ConvertToScreen(BRect rect) const
{
	return rect.OffsetByCopy(fWindowData->frame.left, fWindowData->frame.top);
}

void BWindow::ConvertToScreen(BRect* rect) const
{
	*rect = ConvertToScreen(*rect);
}

BPoint BWindow::ConvertFromScreen(BPoint point) const
{
	return point - fWindowData->frame.LeftTop();
}

void BWindow::ConvertFromScreen(BPoint* point) const
{
	*point = ConvertFromScreen(*point);
}

BRect BWindow::ConvertFromScreen(BRect rect) const
{
	return rect.OffsetByCopy(-fWindowData->frame.left, -fWindowData->frame.top);
}

void BWindow::ConvertFromScreen(BRect* rect) const
{
	*rect = ConvertFromScreen(*rect);
}

void BWindow::UpdateIfNeeded()
{
	if (find_thread(NULL) == Thread())
		WindowAccess::Update(this);
}

bool BWindow::NeedsUpdate() const
{
	return !fWindowData->invalid.IsEmpty();
}

void BWindow::Flush() const
{
	WindowAccess::Present(const_cast<BWindow*>(this));
}

void BWindow::Sync() const
{
	Flush();
}
