// The whole program in this process, on the headless display: a private
// home on a boot volume of temporary folders, more volumes when a test asks,
// the application running in a thread of its own, and input posted as the
// display would post it.

#ifndef APP_FIXTURE_H
#define APP_FIXTURE_H

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <Alert.h>
#include <AppDefs.h>
#include <Entry.h>
#include <Looper.h>
#include <Message.h>
#include <Messenger.h>
#include <TextView.h>
#include <Window.h>
#include <fs_info.h>

#include "app/AppVarnel.h"
#include "app/GvWindow.h"
#include "files/FileItem.h"
#include "files/GvFilesView.h"
#include "Headless.h"
#include "panes/Commands.h"
#include "panes/GvRenView.h"
#include "PrivateHome.h"
#include "tree/FolderChain.h"
#include "tree/FolderItem.h"
#include "tree/GvTreeView.h"
#include "VolumeTable.h"
#include "WindowHooks.h"

namespace AppTest {

// Keeps a copy of every message it is sent, for the file list's side of a
// test.
class MessageLog : public BLooper {
public:
	MessageLog() : BLooper("message log") { Run(); }

	void MessageReceived(BMessage* message) override
	{
		std::lock_guard<std::mutex> guard(fLock);
		fMessages.push_back(*message);
	}

	// What came since the last call, once every looper is idle.
	std::vector<BMessage> Take()
	{
		EXPECT_TRUE(BPrivate::Headless::WaitForIdle());
		std::lock_guard<std::mutex> guard(fLock);
		return std::exchange(fMessages, {});
	}

	// Quits and deletes the looper.
	void Stop()
	{
		Lock();
		Quit();
	}

private:
	std::mutex fLock;
	std::vector<BMessage> fMessages;
};

class AppFixture : public ::testing::Test {
protected:
	enum { kBootDevice = 11 };

	void SetUp() override
	{
		setenv("VARNEL_BACKEND", "headless", 0);
		fHome.emplace("boot/home");
		boot = Folder("boot");
		home = fHome->Home();
		desktop = Folder("boot/home/Desktop");
		trash = home + "/.local/share/Trash/files";
		AddVolume(kBootDevice, "boot", "Boot", B_FS_IS_PERSISTENT, true);
	}

	void TearDown() override
	{
		Quit();
		for (MessageLog* log : { fLog, fTreeLog }) {
			if (log != nullptr)
				log->Stop();
		}
		BPrivate::VolumeTable::Default().UseSystem();
		fHome.reset();
	}

	// A folder (with its parents) below the scratch root; its path.
	std::string Folder(const std::string& relative)
	{
		return fHome->Root().Folder(relative);
	}

	// A file below the scratch root, its folders made first; its path.
	std::string File(const std::string& relative, const std::string& content = "data")
	{
		Folder(std::filesystem::path(relative).parent_path());
		return fHome->Root().File(relative, content);
	}

	static bool Exists(const std::string& path)
	{
		struct stat st;
		return lstat(path.c_str(), &st) == 0;
	}

	static std::string Contents(const std::string& path)
	{
		std::ifstream file(path, std::ios::binary);
		return std::string(std::istreambuf_iterator<char>(file), {});
	}

	// Where a link points; empty for anything else.
	static std::string LinkTarget(const std::string& path)
	{
		std::error_code error;
		return std::filesystem::read_symlink(path, error).string();
	}

	// A volume whose root is the scratch folder root, for the next Start.
	void AddVolume(dev_t device, const std::string& root, const std::string& name,
		uint32 flags, bool isBoot = false, const std::string& fsName = "ext4")
	{
		BPrivate::VolumeEntry volume;
		volume.device = device;
		volume.root = Folder(root);
		volume.name = name;
		volume.fsName = fsName;
		volume.flags = flags;
		volume.boot = isBoot;
		fVolumes.push_back(volume);
	}

	// Starts the program on the volumes added so far and waits until it
	// is idle, its first folder shown: the folder at path when one is
	// given, handed over as the program's entry does. The application's
	// own messages are not waited for before it runs: its hook is called
	// here.
	void Start(const std::string& path = "")
	{
		ASSERT_EQ(B_OK, BPrivate::VolumeTable::Default().Replace(fVolumes));
		fApp = new AppVarnel;
		if (!path.empty()) {
			BMessage refs(B_REFS_RECEIVED);
			entry_ref ref = Ref(path);
			refs.AddRef("refs", &ref);
			fApp->RefsReceived(&refs);
		}
		window = fApp->mainWindow;
		tree = window->tree;
		files = window->fileList;
		fRunner = std::thread([this] { fApp->Run(); });
		Idle();
	}

	static void Idle() { ASSERT_TRUE(BPrivate::Headless::WaitForIdle()); }

	// Quits the program as the user's Quit does, and waits until it ended.
	void Quit()
	{
		if (fApp == nullptr)
			return;
		fApp->PostMessage(B_QUIT_REQUESTED);
		fRunner.join();
		delete fApp;
		fApp = nullptr;
	}

	// Sends what the tree sends the file list to a log from now on.
	MessageLog* LogFileList()
	{
		fLog = new MessageLog;
		window->Lock();
		delete tree->filesMessenger;
		tree->filesMessenger = new BMessenger(fLog);
		window->Unlock();
		return fLog;
	}

	// Sends what the file list sends the tree to a log from now on.
	MessageLog* LogTree()
	{
		fTreeLog = new MessageLog;
		window->Lock();
		delete files->treeMessenger;
		files->treeMessenger = new BMessenger(fTreeLog);
		window->Unlock();
		return fTreeLog;
	}

	// Runs action with the window locked and returns what it returns.
	template<typename Action>
	auto Locked(Action action)
	{
		window->Lock();
		struct Unlocker {
			BWindow* window;
			~Unlocker() { window->Unlock(); }
		} unlocker{window};
		return action();
	}

	// To the tree unless another pane is named.
	void Post(BMessage* message, BHandler* pane = nullptr)
	{
		ASSERT_EQ(B_OK, window->PostMessage(message, pane != nullptr ? pane : tree));
		Idle();
	}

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
	// starts with modifiers held; the drag then ends at release.
	BMessage DragAt(BPoint point, uint32 modifiers, BPoint release)
	{
		using BPrivate::Headless::PostMouse;
		BPrivate::Headless::SetModifiers(modifiers);
		EXPECT_EQ(B_OK, PostMouse(window, B_MOUSE_DOWN, point));
		Idle();
		std::shared_ptr<BPrivate::DragSession> session = BPrivate::CurrentDragSession();
		BMessage message = session != nullptr ? *session->Message() : BMessage();
		EXPECT_EQ(B_OK, PostMouse(window, B_MOUSE_MOVED, release));
		EXPECT_EQ(B_OK, PostMouse(window, B_MOUSE_UP, release, 0));
		BPrivate::Headless::SetModifiers(0);
		Idle();
		return message;
	}

	// Drags from a press at point with modifiers held, over the point over,
	// where whileOver runs, then back: released where it started.
	void HoldDragOver(BPoint point, uint32 modifiers, BPoint over,
		const std::function<void()>& whileOver)
	{
		using BPrivate::Headless::PostMouse;
		BPrivate::Headless::SetModifiers(modifiers);
		EXPECT_EQ(B_OK, PostMouse(window, B_MOUSE_DOWN, point));
		EXPECT_EQ(B_OK, PostMouse(window, B_MOUSE_MOVED, over));
		Idle();
		whileOver();
		EXPECT_EQ(B_OK, PostMouse(window, B_MOUSE_MOVED, point));
		EXPECT_EQ(B_OK, PostMouse(window, B_MOUSE_UP, point, 0));
		BPrivate::Headless::SetModifiers(0);
		Idle();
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

	// A pixel of the window's last frame, at a point of view.
	rgb_color PixelOf(BView* view, BPoint point)
	{
		BPoint where = Locked([&] {
			return window->ConvertFromScreen(view->ConvertToScreen(point));
		});
		return BPrivate::Headless::PixelAt(window, int32(where.x), int32(where.y));
	}

	// The names of the file list's rows in order. Also checks that the
	// chain, the count and the total agree.
	// The pixels of a rectangle of view, row by row, as 0xRRGGBB.
	std::vector<uint32> Pixels(BView* view, BRect area)
	{
		std::vector<uint32> pixels;
		for (float y = area.top; y <= area.bottom; y++) {
			for (float x = area.left; x <= area.right; x++) {
				rgb_color c = PixelOf(view, BPoint(x, y));
				pixels.push_back(uint32(c.red) << 16 | uint32(c.green) << 8 | c.blue);
			}
		}
		return pixels;
	}

	// Whether view shows what a redraw of all of it shows.
	bool DrawnAsAWhole(BView* view)
	{
		BRect bounds = Locked([&] { return view->Bounds(); });
		bounds.right = std::min(bounds.right, bounds.left + 299);
		std::vector<uint32> before = Pixels(view, bounds);
		Locked([&] {
			view->Invalidate();
			view->Window()->UpdateIfNeeded();
		});
		Idle();
		return Pixels(view, bounds) == before;
	}

	std::vector<std::string> FileRows()
	{
		return Locked([&] {
			std::vector<std::string> names;
			off_t total = 0;
			const FileItem* previous = NULL;
			for (FileItem* item = files->first; item != NULL; item = item->next) {
				EXPECT_EQ(previous, item->prev);
				EXPECT_EQ(item, files->ItemAt(int32(names.size())));
				names.push_back(item->ref.name);
				total += item->size;
				previous = item;
			}
			EXPECT_EQ(int32(names.size()) - 1, files->lastIndex);
			EXPECT_EQ(total, files->totalSize);
			return names;
		});
	}

	// The file list's row of the entry named name; NULL when none.
	FileItem* FileRow(const std::string& name)
	{
		return Locked([&] {
			for (FileItem* item = files->first; item != NULL; item = item->next) {
				if (name == item->ref.name)
					return item;
			}
			return (FileItem*)NULL;
		});
	}

	// A point on the name of the file list's row index, in the window.
	BPoint FilePoint(int32 index)
	{
		BPoint name = FilesGeometry::TextOrigin(index);
		return InWindow(BPoint(name.x + 23, name.y - 3), files);
	}

	// The point of a row's label in the window.
	BPoint LabelPoint(const std::string& path)
	{
		return Locked([&] {
			FolderItem* item = Item(path);
			BPoint where = TreeGeometry::TextOrigin(item->level, tree->IndexOf(item))
				+ BPoint(6, -3);
			return window->ConvertFromScreen(tree->ConvertToScreen(where));
		});
	}

	// The alerts on screen, by their text. Only modal windows are looked
	// into, once every looper is idle: another window may be going away
	// meanwhile, and its pointer must not be followed.
	std::vector<std::string> Alerts()
	{
		Idle();
		std::vector<std::string> texts;
		for (const auto& info : BPrivate::Headless::ListWindows()) {
			if (info.feel != B_MODAL_APP_WINDOW_FEEL)
				continue;
			BWindow* shown = const_cast<BWindow*>(info.window);
			if (BAlert* alert = dynamic_cast<BAlert*>(shown)) {
				alert->Lock();
				texts.push_back(alert->TextView()->Text());
				alert->Unlock();
			}
		}
		return texts;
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

	std::string Title()
	{
		return Locked([&] { return std::string(window->Title()); });
	}

	static entry_ref Ref(const std::string& path)
	{
		entry_ref ref;
		EXPECT_EQ(B_OK, get_ref_for_path(path.c_str(), &ref));
		return ref;
	}

	// The tree's row of the folder at path, shown or not; NULL when none.
	FolderItem* Item(const std::string& path)
	{
		entry_ref ref = Ref(path);
		return Locked([&] { return tree->FindItem(&ref); });
	}

	// The index of the tree's row of the folder at path; -1 when not shown.
	int32 IndexOf(const std::string& path)
	{
		return Locked([&] { return tree->IndexOf(Item(path)); });
	}

	// What the tree's rename editor holds; empty when it is not open.
	std::string Editor()
	{
		return Locked([&] {
			return std::string(tree->renameView->Parent() == tree
				? tree->renameView->Text() : "");
		});
	}

	// The labels of the shown rows, indented by level. Also checks that
	// lastVisible counts exactly the rows of the chain, and the chains' rules.
	std::vector<std::string> Rows()
	{
		return Locked([&] {
			EXPECT_TRUE(FolderChain::Holds(tree->first));
			std::vector<std::string> rows;
			for (FolderItem* item = tree->first; item != NULL; item = item->nextVisible) {
				char label[B_FILE_NAME_LENGTH];
				item->GetName(label);
				rows.push_back(std::string(item->level, ' ') + label);
			}
			EXPECT_EQ(int32(rows.size()) - 1, tree->lastVisible);
			return rows;
		});
	}

	std::string boot;
	std::string home;
	std::string desktop;
	std::string trash;
	GvWindow* window = nullptr;
	GvTreeView* tree = nullptr;
	GvFilesView* files = nullptr;

private:
	std::optional<TestSupport::PrivateHome> fHome;
	std::vector<BPrivate::VolumeEntry> fVolumes;
	AppVarnel* fApp = nullptr;
	std::thread fRunner;
	MessageLog* fLog = nullptr;
	MessageLog* fTreeLog = nullptr;
};

}

#endif
