// Undo and Redo of the file operations done in the program: what reaches
// the disk, the Edit menu's labels, and the entries undo leaves alone.

#include "support/AppFixture.h"

#include <fstream>

#include <Menu.h>
#include <MenuItem.h>
#include <Path.h>

#include "ops/ClashWindow.h"

using namespace AppTest;

namespace {

class UndoTest : public AppFixture {
protected:
	void KeyWith(const char* bytes, uint32 modifiers)
	{
		BPrivate::Headless::SetModifiers(modifiers);
		Key(bytes);
		BPrivate::Headless::SetModifiers(0);
	}

	void Undo() { KeyWith("z", B_CONTROL_KEY); }

	// A new folder in the tree's folder shown, its name left as it came.
	void NewFolder()
	{
		BMessage message(GV_NEW_FOLDER);
		Post(&message);
		Key("\x1b");
	}

	// The Edit menu's first two items as the menu shows them, "-" before
	// a disabled one.
	std::string EditLabels()
	{
		return Locked([&] {
			window->MenusBeginning();
			std::string labels;
			for (int32 i = 0; i < 2; i++) {
				BMenuItem* item = window->editMenu->ItemAt(i);
				labels += (i > 0 ? " | " : "") + std::string(item->IsEnabled() ? "" : "-")
					+ item->Label();
			}
			return labels;
		});
	}

	// Copies, moves or links source into the folder at destination, as a
	// paste does.
	void Transfer(uint32 code, const std::string& source, const std::string& destination)
	{
		BMessage message(code);
		entry_ref ref = Ref(source);
		message.AddRef(GV_SOURCE_REF, &ref);
		BPath path(source.c_str());
		message.AddFlat(GV_SOURCE_PATH, &path);
		message.AddBool(GV_FOLDER, false);
		entry_ref target = Ref(destination);
		message.AddRef(GV_DESTINATION_REF, &target);
		Post(&message);
		Idle();
	}
};

TEST_F(UndoTest, EveryKindOfOperationIsUndoneAndRedoneManyLevelsDeepAsTheEditMenuNamesIt)
{
	std::string w = Folder("boot/w");
	File("boot/w/a.txt");
	File("boot/w/b.txt");
	std::string dst = Folder("boot/dst");
	Start();
	OpenInTree(w);
	EXPECT_EQ("-Undo | -Redo", EditLabels());

	RenameTo("a.txt", "c.txt");
	FileCommand(GV_DELETE, "b.txt");
	Transfer(GV_MOVE, w + "/c.txt", dst);
	Transfer(GV_COPY, dst + "/c.txt", w);
	Transfer(GV_LINK, dst + "/c.txt", boot);
	NewFolder();
	ASSERT_TRUE(Exists(w + "/New Folder"));
	EXPECT_EQ("Undo New folder of \"New Folder\" | -Redo", EditLabels());

	Undo();
	EXPECT_FALSE(Exists(w + "/New Folder"));
	EXPECT_EQ(-1, IndexOf(w + "/New Folder"));
	EXPECT_EQ("Undo Link of \"c.txt\" | Redo New folder of \"New Folder\"", EditLabels());
	Undo();
	EXPECT_TRUE(LinkTarget(boot + "/c.txt").empty());
	Undo();
	EXPECT_FALSE(Exists(w + "/c.txt"));
	EXPECT_TRUE(Exists(trash + "/c.txt")) << "a copy undone goes to the trash";
	Undo();
	EXPECT_TRUE(Exists(w + "/c.txt"));
	EXPECT_FALSE(Exists(dst + "/c.txt"));
	EXPECT_EQ("Undo Move to trash of \"b.txt\" | Redo Move of \"c.txt\"", EditLabels());
	Undo();
	EXPECT_EQ("data", Contents(w + "/b.txt"));
	Undo();
	EXPECT_EQ("data", Contents(w + "/a.txt"));
	EXPECT_EQ("-Undo | Redo Rename of \"a.txt\"", EditLabels());

	// Ctrl+Shift+Z and Ctrl+Y both redo.
	KeyWith("Z", B_CONTROL_KEY | B_SHIFT_KEY);
	EXPECT_TRUE(Exists(w + "/c.txt"));
	KeyWith("y", B_CONTROL_KEY);
	EXPECT_TRUE(Exists(trash + "/b.txt"));
	for (int i = 0; i < 4; i++)
		KeyWith("y", B_CONTROL_KEY);
	EXPECT_EQ("data", Contents(dst + "/c.txt"));
	EXPECT_EQ("data", Contents(w + "/c.txt"));
	EXPECT_EQ(dst + "/c.txt", LinkTarget(boot + "/c.txt"));
	EXPECT_TRUE(Exists(w + "/New Folder"));
	EXPECT_NE(-1, IndexOf(w + "/New Folder"));
	EXPECT_EQ("Undo New folder of \"New Folder\" | -Redo", EditLabels());
	EXPECT_TRUE(Alerts().empty());
}

TEST_F(UndoTest, UndoLeavesEntriesChangedSinceAndSaysWhyAndAsksAboutNamesTaken)
{
	std::string w = Folder("boot/w");
	File("boot/w/a.txt");
	File("boot/w/b.txt");
	Start();
	OpenInTree(w);

	// A file grown since its rename keeps its new name.
	RenameTo("a.txt", "c.txt");
	std::ofstream(w + "/c.txt", std::ios::app) << "more";
	Undo();
	EXPECT_EQ(std::vector<std::string>{ "\"c.txt\" could not be put back: It was changed "
		"since." }, Alerts());
	PressEnterInAlert();
	EXPECT_FALSE(Exists(w + "/a.txt"));

	// A name taken again where the entry came from is asked about; Enter
	// keeps both.
	FileCommand(GV_DELETE, "b.txt");
	File("boot/w/b.txt", "other");
	Undo();
	const BWindow* clash = nullptr;
	for (const auto& info : BPrivate::Headless::ListWindows()) {
		if (dynamic_cast<const GvClashWindow*>(info.window) != nullptr)
			clash = info.window;
	}
	ASSERT_NE(nullptr, clash);
	ASSERT_EQ(B_OK, BPrivate::Headless::PostKey(clash, "\n"));
	Idle();
	EXPECT_EQ("other", Contents(w + "/b.txt"));
	EXPECT_EQ("data", Contents(w + "/b.txt copy 1"));
	EXPECT_FALSE(Exists(trash + "/b.txt"));

	// A new folder that holds something stays.
	NewFolder();
	File("boot/w/New Folder/kept");
	Undo();
	EXPECT_EQ(std::vector<std::string>{ "\"New Folder\" could not be put back: It is no "
		"longer empty." }, Alerts());
	PressEnterInAlert();
	EXPECT_TRUE(Exists(w + "/New Folder/kept"));
	EXPECT_EQ("-Undo | -Redo", EditLabels());
}

}
