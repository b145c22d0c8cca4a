// Input posted to the whole program as the display would post it: clicks,
// keys, drags, menus.

#ifndef APP_INPUT_H
#define APP_INPUT_H

#include <functional>

#include <Alert.h>
#include <Window.h>

#include "AppRunner.h"
#include "WindowHooks.h"

namespace AppTest {

class AppInput : public AppRunner {
protected:
	// A point of a pane (the tree unless named) in the window.
	BPoint InWindow(BPoint where, BView* pane = nullptr)
	{
		return Locked([&] {
			return window->ConvertFromScreen((pane != nullptr ? pane : tree)->ConvertToScreen(where));
		});
	}

	// A press (and release) at where in the pane's own coordinates.
	void Click(BPoint where, uint32 buttons = B_PRIMARY_MOUSE_BUTTON, int32 clicks = 1,
		BView* pane = nullptr)
	{
		BPoint point = InWindow(where, pane);
		ASSERT_EQ(B_OK, BPrivate::Headless::PostMouse(window, B_MOUSE_DOWN, point, buttons,
			clicks));
		ASSERT_EQ(B_OK, BPrivate::Headless::PostMouse(window, B_MOUSE_UP, point, 0, clicks));
		Idle();
	}

	void Key(const char* bytes, int32 key = 0)
	{
		ASSERT_EQ(B_OK, BPrivate::Headless::PostKey(window, bytes, key));
		Idle();
	}

	// Right-clicks the point of the window; whether a menu opened.
	bool PopUpAt(BPoint point)
	{
		using BPrivate::Headless::PostMouse;
		EXPECT_EQ(B_OK, PostMouse(window, B_MOUSE_DOWN, point, B_SECONDARY_MOUSE_BUTTON));
		EXPECT_EQ(B_OK, PostMouse(window, B_MOUSE_UP, point, 0));
		Idle();
		for (const auto& info : BPrivate::Headless::ListWindows()) {
			if (info.feel == BPrivate::kMenuWindowFeel)
				return true;
		}
		return false;
	}

	// Chooses with the keyboard the item reached by pressing Down steps
	// times (Down skips disabled items).
	void Choose(int steps)
	{
		for (int i = 0; i < steps; i++)
			Key("\x1f");
		Key("\n");
	}

	// The message of the drag that a press at the point of the window
	// starts with modifiers held, once the pointer has moved a few pixels;
	// the drag then ends at release. Given
	// whileHeld, the drag is held at release while it runs, then goes back
	// to end where it started, so that nothing is dropped.
	BMessage DragAt(BPoint point, uint32 modifiers, BPoint release,
		const std::function<void()>& whileHeld = nullptr)
	{
		using BPrivate::Headless::PostMouse;
		BPrivate::Headless::SetModifiers(modifiers);
		EXPECT_EQ(B_OK, PostMouse(window, B_MOUSE_DOWN, point));
		EXPECT_EQ(B_OK, PostMouse(window, B_MOUSE_MOVED, point + BPoint(5, 0)));
		Idle();
		std::shared_ptr<BPrivate::DragSession> session = BPrivate::CurrentDragSession();
		BMessage message = session != nullptr ? *session->Message() : BMessage();
		EXPECT_EQ(B_OK, PostMouse(window, B_MOUSE_MOVED, release));
		if (whileHeld) {
			Idle();
			whileHeld();
			release = point;
			EXPECT_EQ(B_OK, PostMouse(window, B_MOUSE_MOVED, release));
		}
		EXPECT_EQ(B_OK, PostMouse(window, B_MOUSE_UP, release, 0));
		BPrivate::Headless::SetModifiers(0);
		Idle();
		return message;
	}

	// Asks the tree to show the folder at path, as the file list does.
	void OpenInTree(const std::string& path, int32 device = kBootDevice)
	{
		BMessage open(GV_FOLDER_OPEN);
		entry_ref ref = Ref(path);
		open.AddRef(GV_SOURCE_REF, &ref);
		open.AddInt32(GV_DEVICE, device);
		Post(&open);
	}

	void PressEnterInAlert()
	{
		for (const auto& info : BPrivate::Headless::ListWindows()) {
			if (dynamic_cast<const BAlert*>(info.window) != nullptr) {
				ASSERT_EQ(B_OK, BPrivate::Headless::PostKey(info.window, "\n"));
			}
		}
		Idle();
	}
};

}

#endif
