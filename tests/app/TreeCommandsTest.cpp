// Move to trash, New Folder, renaming, the rows' popup menu and the refresh
// hub, checked on disk, in the rows and in what the file list is sent.

#include "support/AppFixture.h"

#include <algorithm>
#include <cstdio>
#include <unistd.h>

#include "panes/Commands.h"
#include "panes/GvRenView.h"

using namespace AppTest;

namespace {

class TreeCommandsTest : public AppFixture {
protected:
	enum { kDataDevice = 31, kDiskDevice = 32 };

	void Command(uint32 what, const std::string& path)
	{
		BMessage message(what);
		message.AddInt32(GV_TREE_INDEX, IndexOf(path));
		Post(&message);
	}

	// The rename editor's answer, the editor opened on the folder at path.
	void Renamed(const std::string& path, float position, const char* name)
	{
		Command(GV_ASK_RENAME, path);
		BMessage message(GV_RENAMED);
		message.AddString(GV_NAME, name);
		message.AddFloat(GV_POSITION, position);
		Post(&message);
	}

	float Top(const std::string& path) { return TreeGeometry::RowTop(IndexOf(path)); }

	FolderItem* Selected() { return Locked([&] { return tree->selected; }); }

	bool TreeHasKeys() { return Locked([&] { return tree->IsFocus(); }); }

	int Shows(const std::string& label)
	{
		std::vector<std::string> rows = Rows();
		return int(std::count(rows.begin(), rows.end(), label));
	}

	// How many subfolders the row of the folder at path counts.
	int32 Counted(const std::string& path)
	{
		return Locked([&] { return Item(path)->subdirCount; });
	}
};

}

TEST_F(TreeCommandsTest, MoveToTrashNamesClashesAfterTheFirstNameAndTheSelectionMovesUp)
{
	Folder("boot/Photos/inner");
	Folder("boot/home/.local/share/Trash/files/Photos");
	Folder("boot/home/.local/share/Trash/files/Photos copy 1");
	Folder("boot/gone");
	Folder("boot/x/x1");
	Folder("boot/y");
	Start();
	// A row after a collapsed sibling goes alone.
	Locked([&] {
		tree->Expand(Item(boot + "/x"));
		tree->Collapse(Item(boot + "/x"));
	});
	Command(GV_DELETE, boot + "/y");
	EXPECT_EQ(nullptr, Item(boot + "/y"));
	Locked([&] { tree->Expand(Item(boot + "/x")); });
	EXPECT_EQ(IndexOf(boot + "/x") + 1, IndexOf(boot + "/x/x1"));
	Command(GV_DELETE, boot + "/Photos");
	EXPECT_TRUE(Exists(trash + "/Photos copy 2/inner"));
	EXPECT_FALSE(Exists(boot + "/Photos"));
	EXPECT_FALSE(Exists(boot + "/Photos copy 1"));
	EXPECT_EQ(nullptr, Item(boot + "/Photos"));
	Rows();

	// The folder shown goes: the volume that held it is shown.
	MessageLog* fileList = LogFileList();
	Locked([&] { tree->Select(tree->IndexOf(Item(boot + "/gone"))); });
	fileList->Take();
	BMessage command(GV_DELETE);
	Post(&command);
	EXPECT_EQ(Locked([&] { return tree->first; }), Selected());
	std::vector<BMessage> sent = fileList->Take();
	ASSERT_EQ(1u, sent.size());
	entry_ref shown;
	ASSERT_EQ(B_OK, sent[0].FindRef(GV_PARENT_REF, &shown));
	EXPECT_EQ(Ref(boot), shown);
	EXPECT_TRUE(sent[0].GetBool(GV_VOLUME, false));

	// The selection inside a folder that goes moves to the folder that held it.
	OpenInTree(Folder("boot/outer/middle/inner"));
	Command(GV_DELETE, boot + "/outer/middle");
	EXPECT_TRUE(Exists(trash + "/middle/inner"));
	EXPECT_EQ(Item(boot + "/outer"), Selected());
	EXPECT_EQ("Varnel  (   " + boot + "/outer   )", Title());
}

TEST_F(TreeCommandsTest, ProtectedRowsStayQuietlyFoldersThatCannotLeaveSayWhy)
{
	std::string data = Folder("data/elsewhere");
	std::string mounted = Folder("boot/holder/inner/disk");
	AddVolume(kDataDevice, "data", "Data", B_FS_IS_PERSISTENT);
	AddVolume(kDiskDevice, "boot/holder/inner/disk", "Disk", 0);
	std::string trashHolder = Folder("boot/home/.local/share/Trash");
	Folder("boot/home/.local/share/Trash/expunged");
	Start();
	OpenInTree(trash);
	OpenInTree(desktop);
	OpenInTree(data, kDataDevice);
	size_t rows = Rows().size();

	for (const std::string& path : { desktop, trash, home, trashHolder, trashHolder + "/info",
			trashHolder + "/expunged", boot }) {
		Command(GV_DELETE, path);
		Renamed(path, Top(path), "renamed");
		EXPECT_TRUE(Exists(path)) << path;
	}
	EXPECT_TRUE(Alerts().empty());

	// Emptying the trash would walk into a volume mounted inside a folder.
	const std::pair<std::string, const char*> refused[] = {
		{ data, "\"elsewhere\" could not be moved to the trash: It is on another volume." },
		{ boot + "/holder",
			"\"holder\" could not be moved to the trash: A volume is mounted inside it." } };
	for (const auto& [path, alert] : refused) {
		Command(GV_DELETE, path);
		EXPECT_EQ(std::vector<std::string>{ alert }, Alerts());
		PressEnterInAlert();
		EXPECT_TRUE(Exists(path)) << path;
		EXPECT_NE(nullptr, Item(path)) << path;
	}
	EXPECT_TRUE(Exists(mounted));
	EXPECT_EQ(rows, Rows().size());
	EXPECT_TRUE(std::filesystem::is_empty(trash));
}

// Driven by keys as the user can: Down skips disabled items, so what the
// second item down does tells what is enabled.
TEST_F(TreeCommandsTest, ThePopupMenuOffersOnlyWhatItsRowAllows)
{
	Folder("boot/a/a1");
	std::string disk = Folder("disk/inside");
	disk = Folder("disk");
	AddVolume(kDiskDevice, "disk", "Disk", B_FS_IS_PERSISTENT | B_FS_IS_READONLY);
	Start();
	FolderItem* first = Locked([&] { return tree->first; });
	// Rename on a folder; New Folder on a volume, and on the Desktop and the
	// folder that holds it; on a read-only volume only the first item,
	// which toggles the row.
	const std::pair<std::string, std::string> second[] = { { boot + "/a", "a" },
		{ boot, "New Folder" }, { home, "New Folder" }, { desktop, "New Folder" }, { disk, "" } };
	for (const auto& [path, editor] : second) {
		ASSERT_TRUE(PopUpAt(LabelPoint(path))) << path;
		Choose(2);
		EXPECT_EQ(editor, Editor()) << path;
		EXPECT_EQ(editor == "New Folder", Exists(path + "/New Folder")) << path;
		EXPECT_EQ(first, Selected());
		Key("\x1b", 1);
	}
	EXPECT_TRUE(Locked([&] { return Item(disk)->expanded; }));

	ASSERT_TRUE(PopUpAt(LabelPoint(boot + "/a")));
	Choose(1);
	EXPECT_TRUE(Locked([&] { return Item(boot + "/a")->expanded; }));
	ASSERT_TRUE(PopUpAt(LabelPoint(boot + "/a")));
	Choose(3);
	EXPECT_TRUE(Exists(trash + "/a/a1"));

	// The trash row has no menu.
	OpenInTree(trash);
	EXPECT_FALSE(PopUpAt(LabelPoint(trash)));
}

TEST_F(TreeCommandsTest, NewFolderNumbersOpensTheEditorOnAShownRowAndTellsWhyItFailed)
{
	Folder("boot/a");
	Folder("boot/unread/sub");
	Folder("boot/read/sub");
	Start();
	Command(GV_NEW_FOLDER, boot + "/a");
	EXPECT_EQ("New Folder", Editor());
	Key("\x1b");
	EXPECT_EQ("", Editor());
	EXPECT_TRUE(TreeHasKeys());
	Command(GV_NEW_FOLDER, boot + "/a");
	EXPECT_EQ("New Folder 2", Editor());
	EXPECT_TRUE(Exists(boot + "/a/New Folder"));
	EXPECT_TRUE(Exists(boot + "/a/New Folder 2"));
	int32 row = IndexOf(boot + "/a/New Folder 2");
	EXPECT_EQ(IndexOf(boot + "/a") + 2, row);
	EXPECT_EQ(BPoint(23 + 18 + 34, TreeGeometry::RowTop(row)),
		Locked([&] { return tree->renameView->Frame().LeftTop(); }));
	EXPECT_EQ(2, Counted(boot + "/a"));

	// Typing a name and Enter renames the new folder; the tree has the keys
	// again.
	Key("N");
	Key("\n");
	EXPECT_EQ("", Editor());
	EXPECT_TRUE(Exists(boot + "/a/N"));
	EXPECT_EQ(row, IndexOf(boot + "/a/N"));
	EXPECT_TRUE(TreeHasKeys());

	// A folder never read is read with the new folder among the others.
	Command(GV_NEW_FOLDER, boot + "/unread");
	EXPECT_GT(IndexOf(boot + "/unread/New Folder"), IndexOf(boot + "/unread"));
	EXPECT_GT(IndexOf(boot + "/unread/sub"), IndexOf(boot + "/unread"));
	EXPECT_EQ("New Folder", Editor());
	EXPECT_EQ(2, Counted(boot + "/unread"));
	Key("\x1b");

	// A folder read, then collapsed, is opened before the row goes in.
	Locked([&] {
		FolderItem* read = Item(boot + "/read");
		tree->Expand(read);
		tree->Collapse(read);
	});
	Command(GV_NEW_FOLDER, boot + "/read");
	EXPECT_TRUE(Locked([&] { return Item(boot + "/read")->expanded; }));
	EXPECT_EQ(IndexOf(boot + "/read") + 1, IndexOf(boot + "/read/sub"));
	EXPECT_EQ(IndexOf(boot + "/read") + 2, IndexOf(boot + "/read/New Folder"));
	EXPECT_EQ(3, Shows("  New Folder")) << "one in each of a, unread and read";
	Key("\x1b");

	// A folder another program made is found through the file list; one
	// that goes is no longer counted.
	OpenInTree(Folder("boot/read/other"));
	EXPECT_EQ(3, Counted(boot + "/read"));
	Command(GV_DELETE, boot + "/read/sub");
	EXPECT_EQ(2, Counted(boot + "/read"));

	// In the trash the folder is made and gets no row.
	OpenInTree(trash);
	size_t count = Rows().size();
	Command(GV_NEW_FOLDER, trash);
	EXPECT_TRUE(Exists(trash + "/New Folder"));
	EXPECT_EQ(count, Rows().size());
	EXPECT_EQ("", Editor());

	// In a folder that went away under its row nothing is made, and the
	// user is told.
	BMessage create(GV_NEW_FOLDER);
	create.AddInt32(GV_TREE_INDEX, IndexOf(boot + "/a/N"));
	std::filesystem::remove(boot + "/a/N");
	Post(&create);
	EXPECT_EQ(std::vector<std::string>{
		"\"New Folder\" could not be created: It is no longer there." }, Alerts());
	PressEnterInAlert();
	EXPECT_EQ("", Editor());
}

TEST_F(TreeCommandsTest, RenamesKeepTheTitleRightAndOnlyEverApplyToTheFolderTheyWereOpenedOn)
{
	Folder("boot/a");
	Folder("boot/taken");
	Folder("boot/m/sub");
	Folder("boot/z/sub");
	Start();
	MessageLog* fileList = LogFileList();
	float position = Top(boot + "/a");
	const std::string invalid = "\"a\" could not be renamed: A name cannot be empty, \".\" or "
		"\"..\", nor hold \"/\".";
	const std::vector<std::pair<std::string, std::string>> refusals = {
		{ "x/y", invalid }, { "", invalid }, { ".", invalid }, { "..", invalid },
		{ "taken", "\"a\" could not be renamed: The name is already taken." },
		{ std::string(256, 'n'),
			"\"a\" could not be renamed: The name is too long for the volume." },
	};
	for (const auto& [name, told] : refusals) {
		Renamed(boot + "/a", position + 3, name.c_str());
		EXPECT_EQ(std::vector<std::string>{ told }, Alerts()) << name;
		PressEnterInAlert();
		EXPECT_TRUE(Exists(boot + "/a")) << name;
		EXPECT_NE(nullptr, Item(boot + "/a")) << name;
	}
	EXPECT_EQ(refusals.size(), fileList->Take().size());

	// Above the first row, on a volume row and on the folders that hold the
	// Desktop and the Trash nothing is renamed or sent.
	Renamed(boot + "/a", 2, "b");
	Renamed(boot, 5, "b");
	Renamed(home, Top(home), "b");
	EXPECT_TRUE(Exists(home));
	EXPECT_TRUE(fileList->Take().empty());

	Renamed(boot + "/a", position, "b");
	EXPECT_TRUE(Exists(boot + "/b"));
	EXPECT_EQ(position, Top(boot + "/b"));
	std::vector<BMessage> sent = fileList->Take();
	ASSERT_EQ(1u, sent.size());
	EXPECT_TRUE(sent[0].IsEmpty());

	// The title follows a new name of the folder shown or of one above it.
	OpenInTree(Folder("boot/b/r/s"));
	Renamed(boot + "/b/r", Top(boot + "/b/r"), "q");
	EXPECT_EQ("Varnel  (   " + boot + "/b/q/s   )", Title());
	Renamed(boot + "/b/q/s", Top(boot + "/b/q/s"), "t");
	EXPECT_EQ("Varnel  (   " + boot + "/b/q/t   )", Title());

	// Rows that come below the editor leave it on its folder.
	bool mFirst = IndexOf(boot + "/m") < IndexOf(boot + "/z");
	std::string upper = boot + (mFirst ? "/m" : "/z");
	std::string lower = boot + (mFirst ? "/z" : "/m");
	Command(GV_ASK_RENAME, lower);
	Locked([&] { tree->Expand(Item(lower)); });
	EXPECT_EQ(lower.substr(lower.size() - 1), Editor());

	// Rows that come above it close it, and the tree has the keys again.
	float lowerTop = Top(lower);
	Locked([&] { tree->Expand(Item(upper)); });
	EXPECT_EQ("", Editor());
	EXPECT_TRUE(TreeHasKeys());

	// A confirmation for that place renames none of the rows now there.
	Command(GV_ASK_RENAME, lower);
	OpenInTree(upper + "/sub");
	BMessage late(GV_RENAMED);
	late.AddString(GV_NAME, "renamed");
	late.AddFloat(GV_POSITION, lowerTop);
	Post(&late);
	for (const std::string& path : { upper, upper + "/sub", lower, lower + "/sub" })
		EXPECT_TRUE(Exists(path)) << path;
	EXPECT_FALSE(Exists(boot + "/renamed"));
	EXPECT_FALSE(Exists(upper + "/renamed"));
}

TEST_F(TreeCommandsTest, NotificationsApplyInTheirOrderAndF5ReadsTheTreeAgainKeepingItsState)
{
	for (int i = 0; i < 30; i++)
		Folder("boot/f" + std::to_string(i));
	Folder("boot/from/moved");
	Folder("boot/to/other");
	Folder("boot/keep/old");
	std::string gone = Folder("boot/keep/gone");
	std::string leaf = Folder("boot/leaf");
	Start();
	MessageLog* fileList = LogFileList();
	Locked([&] {
		tree->Expand(Item(boot + "/from"));
		tree->Expand(Item(boot + "/to"));
	});
	entry_ref oldRef = Ref(boot + "/from/moved");
	ASSERT_EQ(0, std::rename((boot + "/from/moved").c_str(), (boot + "/to/moved").c_str()));
	entry_ref newRef = Ref(boot + "/to/moved");
	entry_ref toRef = Ref(boot + "/to");

	BMessage moved(GV_REFRESH);
	moved.AddInt32(GV_EVENT, GV_DELETE);
	moved.AddInt32(GV_EVENT, GV_NEW_FOLDER);
	moved.AddRef(GV_DELETED_REF, &oldRef);
	moved.AddRef(GV_PARENT_REF, &toRef);
	moved.AddRef(GV_NEW_REF, &newRef);
	Post(&moved);
	EXPECT_EQ(nullptr, Locked([&] { return tree->FindItem(&oldRef); }));
	EXPECT_EQ(IndexOf(boot + "/to") + 2, IndexOf(boot + "/to/moved"));
	EXPECT_EQ("", Editor());
	EXPECT_EQ(1u, fileList->Take().size());

	// A bare refresh redraws and reads nothing.
	Folder("boot/to/unseen");
	BMessage bare(GV_REFRESH);
	Post(&bare);
	EXPECT_EQ(nullptr, Item(boot + "/to/unseen"));
	EXPECT_TRUE(fileList->Take().empty());

	// F5 reads what was made and removed behind the program's back.
	OpenInTree(boot + "/keep/old");
	Locked([&] { tree->ScrollTo(0, 40); });
	float top = Locked([&] { return tree->Bounds().top; });
	ASSERT_EQ(0, rmdir(gone.c_str()));
	Folder("boot/keep/new");
	Folder("boot/leaf/child");
	char f5[] = { B_FUNCTION_KEY, 0 };
	Key(f5, B_F5_KEY);
	EXPECT_EQ(0, Shows("  gone"));
	EXPECT_EQ(1, Shows("  new"));
	EXPECT_EQ(1, Shows("  old"));
	EXPECT_EQ(1, Shows("  unseen"));
	EXPECT_EQ(Item(boot + "/keep/old"), Selected());
	EXPECT_EQ(top, Locked([&] { return tree->Bounds().top; }));
	EXPECT_EQ(1, Locked([&] { return Item(leaf)->subdirCount; })) << "it can be opened";

	// The folder shown went: the folder that held it is shown.
	ASSERT_EQ(0, rmdir((boot + "/keep/old").c_str()));
	Key(f5, B_F5_KEY);
	EXPECT_EQ(Item(boot + "/keep"), Selected());
	EXPECT_EQ("Varnel  (   " + boot + "/keep   )", Title());
}
