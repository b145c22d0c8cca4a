// The main window: its two layouts, the menus and their enabling, the routing
// of commands, Help and the title.

#include "support/AppFixture.h"

#include <Menu.h>
#include <MenuItem.h>
#include <ScrollBar.h>

#include <filesystem>

#include "app/GvAboutWindow.h"
#include "panes/GvScrollView.h"
#include "RosterPrivate.h"

using namespace AppTest;

namespace {

class WindowTest : public AppFixture {
protected:
	void TearDown() override
	{
		BPrivate::Headless::SetScreenSize(1024, 768);
		BPrivate::SetLaunchHook(nullptr);
		AppFixture::TearDown();
	}

	BRect Frame() { return Locked([&] { return window->Frame(); }); }

	BRect FrameOf(const char* name)
	{
		return Locked([&] { return window->FindView(name)->Frame(); });
	}

	// The enabled state of Files items 0, 1, 2, 4 and 6 after MenusBeginning.
	std::string MenuState()
	{
		return Locked([&] {
			window->MenusBeginning();
			std::string state;
			for (int32 index : { 0, 1, 2, 4, 6 })
				state += window->filesMenu->ItemAt(index)->IsEnabled() ? '1' : '0';
			return state;
		});
	}

	std::string OpenLabel()
	{
		return Locked([&] { return std::string(window->filesMenu->ItemAt(0)->Label()); });
	}

	// A press at from, a move to to and a release there, in the window.
	void Drag(BPoint from, BPoint to)
	{
		using BPrivate::Headless::PostMouse;
		ASSERT_EQ(B_OK, PostMouse(window, B_MOUSE_DOWN, from, B_PRIMARY_MOUSE_BUTTON));
		ASSERT_EQ(B_OK, PostMouse(window, B_MOUSE_MOVED, to, B_PRIMARY_MOUSE_BUTTON));
		ASSERT_EQ(B_OK, PostMouse(window, B_MOUSE_UP, to, 0));
		Idle();
	}
};

}

TEST_F(WindowTest, TheScreensWidthChoosesTheLayoutAndTheWindowAndItsDialogsFitOnTheScreen)
{
	struct Layout {
		int32 width, height;
		BRect frame, folders, files, tree, about;
	};
	const BRect large(60, 60, 739, 510), small(40, 40, 619, 440);
	const BRect asked(250, 200, 550, 420);
	const Layout layouts[] = {
		{ 1024, 768, large, BRect(0, 19, 215, 451), BRect(216, 19, 681, 451), BRect(1, 1, 199, 416), asked },
		// The frame of a 642-pixel screen is 0 to 641: 641 wide, the first
		// large, and the window is moved onto it.
		{ 642, 480, BRect(0, 29, 641, 479), BRect(0, 19, 215, 451), BRect(216, 19, 643, 451),
			BRect(1, 1, 199, 416), asked },
		{ 640, 480, small, BRect(0, 19, 185, 401), BRect(186, 19, 581, 401), BRect(1, 1, 169, 366), asked },
		// Too low: moved and shrunk, the About window's 5-pixel border too.
		{ 640, 400, BRect(40, 0, 619, 399), BRect(0, 19, 185, 400), BRect(186, 19, 581, 400),
			BRect(1, 1, 169, 365), BRect(250, 174, 550, 394) },
	};
	for (const Layout& layout : layouts) {
		SCOPED_TRACE(testing::Message() << layout.width << "x" << layout.height);
		BPrivate::Headless::SetScreenSize(layout.width, layout.height);
		Start();
		EXPECT_EQ(layout.frame, Frame());
		EXPECT_EQ(layout.folders, FrameOf("Folders"));
		EXPECT_EQ(layout.files, FrameOf("Files"));
		EXPECT_EQ(layout.tree, Locked([&] { return tree->Frame(); }));
		GvAboutWindow* about = new GvAboutWindow(asked);
		about->Show();
		Idle();
		ASSERT_TRUE(about->Lock());
		EXPECT_EQ(layout.about, about->Frame());
		about->Quit();
		Quit();
		std::filesystem::remove(boot + "/home/.config/varnel/window");
	}
}

TEST_F(WindowTest, TheSplitterAndTheWindowsPlaceAreKeptBetweenRunsAndResizingKeepsBothPanesInView)
{
	const std::string settings = "boot/home/.config/varnel/window";
	const std::string saved = boot + "/home/.config/varnel/window";
	Start();
	Locked([&] {
		window->MoveTo(100, 80);
		window->ResizeTo(599, 349);
	});
	Idle();
	// Dragged by 100 from the seam: both frames and all they hold follow.
	Drag(BPoint(215, 200), BPoint(315, 210));
	EXPECT_EQ(BRect(0, 19, 315, 350), FrameOf("Folders"));
	EXPECT_EQ(BRect(316, 19, 601, 350), FrameOf("Files"));
	Locked([&] {
		EXPECT_EQ(BRect(1, 1, 299, 315), tree->Frame());
		EXPECT_EQ(BRect(0, 317, 300, 331), tree->ScrollBar(B_HORIZONTAL)->Frame());
		EXPECT_EQ(BRect(301, 0, 315, 316), tree->ScrollBar(B_VERTICAL)->Frame());
		EXPECT_EQ(BRect(0, 317, 270, 331), files->ScrollBar(B_HORIZONTAL)->Frame());
		EXPECT_EQ(BRect(0, 0, 270, 316), files->scrollFrame->borderRect);
	});
	// Each pane keeps its least width.
	Drag(BPoint(315, 200), BPoint(590, 200));
	EXPECT_EQ(BRect(350, 19, 601, 350), FrameOf("Files"));
	Drag(BPoint(349, 200), BPoint(10, 200));
	EXPECT_EQ(BRect(0, 19, 100, 350), FrameOf("Folders"));
	Drag(BPoint(100, 200), BPoint(315, 200));

	// Closing the window ends the program, which keeps its place.
	ASSERT_EQ(B_OK, window->PostMessage(B_QUIT_REQUESTED));
	Idle();
	for (const auto& info : BPrivate::Headless::ListWindows())
		EXPECT_NE(window, info.window);
	Quit();
	EXPECT_EQ("# Varnel's window, kept between runs\nframe 100 80 699 429\nsplitter 315\n"
		"# view: order (0 disk, 1 name, 2 size, 3 kind, 4 date), descending, folders first, "
		"hidden files shown\nview 0 0 1 1\n", Contents(saved));
	EXPECT_FALSE(Exists(saved + ".new"));
	Start();
	EXPECT_EQ(BRect(100, 80, 699, 429), Frame());
	EXPECT_EQ(BRect(0, 19, 315, 350), FrameOf("Folders"));
	EXPECT_EQ(BRect(316, 19, 601, 350), FrameOf("Files"));
	Quit();

	// What a later version adds is skipped; a splitter is kept to what fits.
	File(settings, "columns 3 4\nsplitter 900\nframe 10 20 609 419\n");
	Start();
	EXPECT_EQ(BRect(10, 20, 609, 419), Frame());
	EXPECT_EQ(BRect(350, 19, 601, 400), FrameOf("Files"));
	Quit();

	File(settings, "frame 10 20 609 419\nsplitter oops\n");
	testing::internal::CaptureStderr();
	Start();
	std::string warning = testing::internal::GetCapturedStderr();
	EXPECT_EQ(BRect(60, 60, 739, 510), Frame());
	EXPECT_EQ(BRect(0, 19, 215, 451), FrameOf("Folders"));
	EXPECT_NE(std::string::npos, warning.find("/.config/varnel/window: is not in")) << warning;

	// Resizing stretches the file list's frame.
	Locked([&] { window->ResizeBy(100, 100); });
	Idle();
	EXPECT_EQ(BRect(216, 19, 781, 551), FrameOf("Files"));
	EXPECT_EQ(BRect(0, 19, 215, 551), FrameOf("Folders"));
	Locked([&] {
		EXPECT_EQ(BRect(0, 0, 550, 517), files->scrollFrame->borderRect);
		EXPECT_EQ(BRect(1, 1, 549, 516), files->Frame());
	});
	// Shrunk by the program or by the user through the display alike.
	const BRect smallest(0, 0, 465, 199);
	Locked([&] { window->ResizeTo(199, 119); });
	Idle();
	EXPECT_EQ(smallest, Locked([&] { return window->Bounds(); }));
	BMessage resized(B_WINDOW_RESIZED);
	resized.AddFloat("width", 199);
	resized.AddFloat("height", 119);
	window->PostMessage(&resized);
	Idle();
	EXPECT_EQ(smallest, Locked([&] { return window->Bounds(); }));
	EXPECT_EQ(BRect(216, 19, 467, 200), FrameOf("Files"));
	EXPECT_EQ(BRect(0, 19, 215, 200), FrameOf("Folders"));
}

TEST_F(WindowTest, MenusCommandsAndTheTitleFollowTheFocusedPaneTheShownFolderAndItsStatus)
{
	std::string deep = "boot";
	for (int i = 0; i < 12; i++)
		deep += "/" + std::string(120, 'a' + i);
	deep = Folder(deep);
	std::string odd = Folder("boot/odd \"$name\" `x`");
	std::string plain = Folder("boot/plain");
	Folder("ro");
	AddVolume(12, "ro", "Archive", B_FS_IS_PERSISTENT | B_FS_IS_READONLY);
	Start();
	File("boot/home/.local/share/Trash/files/junk");

	// The title names the folder shown, whatever its length or characters.
	EXPECT_EQ("Varnel  (   " + boot + "   )", Title());
	OpenInTree(deep);
	EXPECT_EQ("Varnel  (   " + deep + "   )", Title());
	EXPECT_GT(Title().size(), 1036u);
	OpenInTree(odd);
	EXPECT_EQ("Varnel  (   " + odd + "   )", Title());

	// Items 0, 1, 2, 4 and 6 in that order; the trash holds one entry.
	OpenInTree(boot);
	EXPECT_EQ("10011", MenuState()) << "volume root";
	EXPECT_EQ("Expand/Collapse", OpenLabel());
	OpenInTree(plain);
	EXPECT_EQ("11111", MenuState()) << "ordinary folder";
	// A command goes to the focused pane: the tree's editor opens.
	BMessage rename(GV_ASK_RENAME);
	ASSERT_EQ(B_OK, window->PostMessage(&rename));
	Idle();
	EXPECT_TRUE(Locked([&] { return tree->renameView->Parent() == tree; }));
	Key("\x1b");
	OpenInTree(desktop);
	EXPECT_EQ("10011", MenuState()) << "Desktop";
	OpenInTree(trash);
	EXPECT_EQ("10001", MenuState()) << "Trash";
	OpenInTree(Folder("ro"), 12);
	EXPECT_EQ("10001", MenuState()) << "read-only volume";

	std::filesystem::remove(trash + "/junk");
	Locked([&] { files->MakeFocus(true); });
	EXPECT_EQ("10000", MenuState()) << "file list, read-only volume";
	OpenInTree(plain);
	Locked([&] { files->MakeFocus(true); });
	EXPECT_EQ("10010", MenuState()) << "file list, nothing selected";
	EXPECT_EQ("Open", OpenLabel());

	// With no pane focused a New Folder reaches the file list, which hands it
	// to the tree: the folder appears in the selected folder.
	Locked([&] { files->RemoveSelf(); });
	EXPECT_EQ(nullptr, Locked([&] { return window->CurrentFocus(); }));
	ASSERT_EQ(B_OK, window->PostMessage(GV_NEW_FOLDER));
	Idle();
	Locked([&] { window->FindView("Files")->AddChild(files); });
	EXPECT_TRUE(Exists(plain + "/New Folder"));

	// The rename editor holds the focus: no pane has it.
	Locked([&] {
		files->AddChild(files->renameView);
		files->renameView->MakeFocus(true);
	});
	EXPECT_EQ("00000", MenuState());
	EXPECT_EQ("Open", OpenLabel());
}

TEST_F(WindowTest, HelpOpensThePageBesideTheProgramOrSaysItIsMissing)
{
	Start();
	std::vector<std::string> launched;
	BPrivate::SetLaunchHook([&](const char* path) {
		launched.push_back(path);
		return B_OK;
	});
	std::string page = std::filesystem::canonical("/proc/self/exe").parent_path() / "help.html";
	std::filesystem::remove(page);
	auto help = [&] {
		ASSERT_EQ(B_OK, window->PostMessage(GV_HELP));
		Idle();
	};

	help();
	EXPECT_EQ(std::vector<std::string>{ "Help is unavailable at this time :\n"
		"I couldn't find the proper files in my directory" }, Alerts());
	PressEnterInAlert();
	EXPECT_TRUE(Alerts().empty());
	EXPECT_TRUE(launched.empty());

	std::ofstream(page) << "<html></html>";
	help();
	EXPECT_TRUE(Alerts().empty());
	EXPECT_EQ(std::vector<std::string>{ page }, launched);

	BPrivate::SetLaunchHook([](const char*) { return B_LAUNCH_FAILED; });
	help();
	EXPECT_EQ(std::vector<std::string>{ "Unable to open help files" }, Alerts());
	PressEnterInAlert();
	std::filesystem::remove(page);
}
