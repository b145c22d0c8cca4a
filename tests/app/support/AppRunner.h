// The whole program in this process, on the headless display: a private
// home on a boot volume of temporary folders, more volumes when a test asks,
// and the application running in a thread of its own.

#ifndef APP_RUNNER_H
#define APP_RUNNER_H

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include <AppDefs.h>
#include <Entry.h>
#include <Looper.h>
#include <Message.h>
#include <Messenger.h>
#include <Window.h>
#include <fs_info.h>

#include "app/AppVarnel.h"
#include "app/GvWindow.h"
#include "files/GvFilesView.h"
#include "Headless.h"
#include "panes/Commands.h"
#include "PrivateHome.h"
#include "tree/GvTreeView.h"
#include "VolumeTable.h"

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

class AppRunner : public ::testing::Test {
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
			refs.AddRef(GV_REFS, &ref);
			fApp->RefsReceived(&refs);
		}
		window = fApp->mainWindow;
		tree = window->tree;
		files = window->fileList;
		fRunner = std::thread([this] { fApp->Run(); });
		Idle();
	}

	static void Idle() { ASSERT_TRUE(BPrivate::Headless::WaitForIdle()); }

	// Whether what holds within a generous while, for what other programs
	// do, which comes in its own time.
	template<typename Condition>
	static bool Eventually(Condition what)
	{
		for (int i = 0; i < 500; i++) {
			Idle();
			if (what())
				return true;
			usleep(20000);
		}
		return false;
	}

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
	MessageLog* LogFileList() { return _Redirect(&tree->filesMessenger, &fLog); }

	// Sends what the file list sends the tree to a log from now on.
	MessageLog* LogTree() { return _Redirect(&files->treeMessenger, &fTreeLog); }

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

	static entry_ref Ref(const std::string& path)
	{
		entry_ref ref;
		EXPECT_EQ(B_OK, get_ref_for_path(path.c_str(), &ref));
		return ref;
	}

	std::string boot;
	std::string home;
	std::string desktop;
	std::string trash;
	GvWindow* window = nullptr;
	GvTreeView* tree = nullptr;
	GvFilesView* files = nullptr;

private:
	// Points a pane's messenger to the other pane at a new log, kept in log.
	MessageLog* _Redirect(BMessenger** messenger, MessageLog** log)
	{
		*log = new MessageLog;
		window->Lock();
		delete *messenger;
		*messenger = new BMessenger(*log);
		window->Unlock();
		return *log;
	}

	std::optional<TestSupport::PrivateHome> fHome;
	std::vector<BPrivate::VolumeEntry> fVolumes;
	AppVarnel* fApp = nullptr;
	std::thread fRunner;
	MessageLog* fLog = nullptr;
	MessageLog* fTreeLog = nullptr;
};

}

#endif
