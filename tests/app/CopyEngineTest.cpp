// The copy engine and its progress window: the bar's steps and texts, the
// order of a tree walk, Escape, and a full volume.

#include "support/AppFixture.h"

#include <sys/mount.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <numeric>

#include <Directory.h>
#include <File.h>
#include <Path.h>
#include <StatusBar.h>
#include <TypeConstants.h>

#include "ops/CopyWindow.h"

using namespace AppTest;

namespace {

// The real bar, noting every text shown on it and every step it is sent.
class RecordingBar : public BStatusBar {
public:
	explicit RecordingBar(BRect frame)
		: BStatusBar(frame, "bar", "Copying: ", " items remaining") {}

	void SetText(const char* text) override
	{
		_Note(text);
		BStatusBar::SetText(text);
	}

	void SetTrailingText(const char* text) override
	{
		_Note(std::string("#") + text);
		BStatusBar::SetTrailingText(text);
	}

	void MessageReceived(BMessage* message) override
	{
		// A text alone is no step.
		if (message->what == B_UPDATE_STATUS_BAR && message->GetFloat("delta", 0) != 0) {
			std::lock_guard<std::mutex> guard(fLock);
			fSteps.push_back(message->GetFloat("delta", 0));
		}
		BStatusBar::MessageReceived(message);
	}

	std::vector<std::string> Shown()
	{
		std::lock_guard<std::mutex> guard(fLock);
		return fShown;
	}

	std::vector<float> Steps()
	{
		std::lock_guard<std::mutex> guard(fLock);
		return fSteps;
	}

private:
	void _Note(const std::string& text)
	{
		std::lock_guard<std::mutex> guard(fLock);
		fShown.push_back(text);
	}

	std::mutex fLock;
	std::vector<std::string> fShown;
	std::vector<float> fSteps;
};

// The real window, noting the items in the order the walk starts them.
// Escape reaches it the moment the walk starts the item named escapeAt,
// before that item is done; with escapeAt "", as a single file's copy first
// asks whether to go on.
class StoppableWindow : public CopyWindow {
public:
	StoppableWindow() : CopyWindow(BRect(0, 0, 300, 60).OffsetToCopy(40, 50)) {}

	void ItemStarted(const char* name) override
	{
		CopyWindow::ItemStarted(name);
		started.push_back(name);
		if (escapeAt == name)
			_Escape();
	}

	bool Cancelled() override
	{
		if (escapeAt.empty())
			_Escape();
		return CopyWindow::Cancelled();
	}

	std::string escapeAt = "\n";
	std::vector<std::string> started;

private:
	void _Escape()
	{
		BMessage key(B_KEY_DOWN);
		key.AddInt32("key", 1);
		key.AddString("bytes", "\x1b");
		Lock();
		DispatchMessage(&key, this);
		Unlock();
	}
};

class CopyEngineTest : public AppFixture {
protected:
	void SetUp() override
	{
		AppFixture::SetUp();
		Start();
		progress = new StoppableWindow;
		progress->Lock();
		bar = new RecordingBar(progress->bar->Frame());
		progress->bar->RemoveSelf();
		delete progress->bar;
		progress->bar = bar;
		progress->backgroundView->AddChild(bar);
		progress->Unlock();
	}

	void TearDown() override
	{
		if (progress->Lock())
			progress->Quit();
		AppFixture::TearDown();
	}

	// A typed attribute, and a plain one as other programs write them.
	static void Tag(const std::string& path)
	{
		int32 value = 42;
		ASSERT_EQ(4, BNode(path.c_str()).WriteAttr("count", B_INT32_TYPE, 0, &value, 4));
		ASSERT_EQ(0, setxattr(path.c_str(), "user.plain", "raw\0bytes", 9, 0));
	}

	static void ExpectTagged(const std::string& path)
	{
		attr_info info = {};
		int32 value = 0;
		BNode node(path.c_str());
		EXPECT_EQ(B_OK, node.GetAttrInfo("count", &info));
		EXPECT_EQ(B_INT32_TYPE, info.type);
		EXPECT_EQ(4, node.ReadAttr("count", B_INT32_TYPE, 0, &value, 4));
		EXPECT_EQ(42, value);
		char raw[16];
		EXPECT_EQ(9, getxattr(path.c_str(), "user.plain", raw, sizeof(raw)));
		EXPECT_EQ(0, memcmp(raw, "raw\0bytes", 9));
	}

	int32 CopyFile(const std::string& from, const std::string& to)
	{
		BPath source(from.c_str());
		BPath destination(to.c_str());
		BDirectory folder(std::filesystem::path(to).parent_path().c_str());
		int32 result = progress->RunSingleCopy(&source, &folder, destination.Leaf());
		Idle();
		return result;
	}

	int32 CopyTree(const std::string& from, const std::string& to)
	{
		entry_ref source = Ref(from);
		entry_ref destination = Ref(to);
		int32 result = progress->RunTreeCopy(&source, &destination);
		Idle();
		return result;
	}

	// The bar's text and trailing text.
	std::pair<std::string, std::string> Texts()
	{
		progress->Lock();
		std::pair<std::string, std::string> texts(bar->Text(), bar->TrailingText());
		progress->Unlock();
		return texts;
	}

	// The steps the bar was sent, all told.
	float Moved()
	{
		std::vector<float> steps = bar->Steps();
		return std::accumulate(steps.begin(), steps.end(), 0.0f);
	}

	// The bar's maximum and value.
	std::pair<float, float> Bar()
	{
		progress->Lock();
		std::pair<float, float> values(bar->MaxValue(), bar->CurrentValue());
		progress->Unlock();
		return values;
	}

	StoppableWindow* progress = nullptr;
	RecordingBar* bar = nullptr;
};

using Shown = std::vector<std::string>;

}

TEST_F(CopyEngineTest, EscapeOrTheCloseButtonCancelsAndNoOtherKey)
{
	// Another key is only a key; Escape cancels, once and for all.
	progress->Show();
	Idle();
	ASSERT_EQ(B_OK, BPrivate::Headless::PostKey(progress, "a", 0x3c));
	Idle();
	EXPECT_FALSE(progress->cancel);
	ASSERT_EQ(B_OK, BPrivate::Headless::PostKey(progress, "\x1b", 1));
	Idle();
	EXPECT_TRUE(progress->cancel);

	// The close button stops the walk as Escape does, and leaves the window
	// to the walk's caller.
	CopyWindow* closed = new CopyWindow(BRect(0, 0, 300, 60));
	closed->Show();
	closed->PostMessage(B_QUIT_REQUESTED);
	Idle();
	EXPECT_TRUE(closed->cancel);
	ASSERT_TRUE(closed->Lock());
	closed->Quit();
}

TEST_F(CopyEngineTest, OneFileGoesInBlocksWithItsAttributes)
{
	std::string data(100000, '\0');
	for (size_t i = 0; i < data.size(); i++)
		data[i] = char(i * 7 + i / 256);
	std::string source = File("boot/from/data", data);
	Tag(source);
	EXPECT_EQ(1, CopyFile(source, boot + "/copy"));
	EXPECT_TRUE(Contents(boot + "/copy") == data);
	ExpectTagged(boot + "/copy");
	EXPECT_EQ(std::make_pair(100000.0f, 100000.0f), Bar());
	// Whole blocks, however many of them one message to the bar carries.
	for (float step : bar->Steps())
		EXPECT_EQ(0, int(step) % 65536);
	EXPECT_EQ(2 * 65536, Moved());
	EXPECT_EQ(Shown({ "data", "#1" }), bar->Shown());
	EXPECT_FALSE(progress->IsHidden());

	// An empty file takes no step, but its attributes still go.
	Tag(File("boot/empty", ""));
	EXPECT_EQ(1, CopyFile(boot + "/empty", boot + "/empty copy"));
	EXPECT_EQ(0, Bar().first);
	EXPECT_EQ(2 * 65536, Moved());
	ExpectTagged(boot + "/empty copy");

	// Escape stops a single file too, and leaves nothing under its name.
	progress->escapeAt = "";
	EXPECT_EQ(3, CopyFile(source, boot + "/again"));
	EXPECT_FALSE(Exists(boot + "/again"));
	EXPECT_NE(std::string::npos, progress->outcome.Text().find("\"again\" was not copied"));

	EXPECT_EQ(0, CopyFile(boot + "/none", boot + "/nothing"));
}

TEST_F(CopyEngineTest, SubfoldersGoFirstThenFilesAndTheCountRunsDown)
{
	File("boot/from/A/a");
	File("boot/from/B");
	std::string to = Folder("boot/to");
	EXPECT_EQ(1, CopyTree(boot + "/from", to));
	EXPECT_EQ("data", Contents(to + "/A/a"));
	EXPECT_EQ("data", Contents(to + "/B"));
	EXPECT_EQ(Shown({ "A", "a", "B" }), progress->started);
	EXPECT_EQ(std::make_pair(3.0f, 3.0f), Bar());
	EXPECT_EQ(std::make_pair(std::string(""), std::string("0")), Texts());
	EXPECT_EQ(0u, progress->itemsRemaining);

	// An empty folder: nothing counted, nothing stepped, the text cleared.
	EXPECT_EQ(1, CopyTree(Folder("boot/empty"), Folder("boot/empty copy")));
	EXPECT_EQ(0, Bar().first);
	EXPECT_EQ("", Texts().first);
}

TEST_F(CopyEngineTest, EscapeStopsTheWalkBeforeItsNextItem)
{
	File("boot/from/A/a");
	File("boot/from/B");
	File("boot/from/C");
	std::string to = Folder("boot/to");
	progress->escapeAt = "A";
	EXPECT_EQ(3, CopyTree(boot + "/from", to));
	EXPECT_TRUE(Exists(to + "/A"));
	EXPECT_FALSE(Exists(to + "/A/a"));
	EXPECT_FALSE(Exists(to + "/B"));
	EXPECT_FALSE(Exists(to + "/C"));
	EXPECT_EQ(1, Bar().second);
}

TEST_F(CopyEngineTest, AFullVolumeLeavesNoPartialFile)
{
	if (geteuid() != 0)
		GTEST_SKIP() << "mounting a small volume needs root";
	std::string small = Folder("small");
	ASSERT_EQ(0, mount("tmpfs", small.c_str(), "tmpfs", 0, "size=64k"));
	std::string from = Folder("boot/from");
	File("boot/from/big", std::string(256 * 1024, 'x'));
	File("boot/from/little", "fits");
	// On the small volume itself, the kernel's own copy meets the full disk.
	File("small/inside", std::string(40 * 1024, 'y'));

	std::string to = small + "/to";
	std::filesystem::create_directory(to);
	EXPECT_EQ(1, CopyTree(from, to));
	EXPECT_FALSE(Exists(to + "/big"));
	EXPECT_EQ("fits", Contents(to + "/little"));
	EXPECT_EQ("\"big\" could not be copied: No space left on the volume.",
		progress->outcome.Text());
	EXPECT_EQ(0, CopyFile(from + "/big", small + "/single"));
	EXPECT_EQ(0, CopyFile(small + "/inside", small + "/inside copy"));
	umount2(small.c_str(), MNT_DETACH);
}
