// The View menu: the file list's order, hidden entries in both panes, and
// the choice kept between runs.

#include "support/AppFixture.h"

#include <Menu.h>
#include <MenuItem.h>

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

using namespace AppTest;

namespace {

// Every helper goes through Locked, since the panes and the menu belong to the window, whose
// looper runs on the program's own thread.
class ViewMenuTest : public AppFixture {
protected:
	// Chooses the View menu's item as a click on it does.
	void ChooseView(const char* label)
	{
		// Invoke sends the item's message just as a click does, and Idle then waits for every
		// looper to go idle, so the new order is in place before the next read.
		Locked([&] { window->viewMenu->FindItem(label)->Invoke(); });
		Idle();
	}

	// The View menu's items marked, and with "-" those disabled.
	std::vector<std::string> ViewMarks()
	{
		return Locked([&] {
			std::vector<std::string> marks;
			for (int32 i = 0; BMenuItem* item = window->viewMenu->ItemAt(i); i++) {
				if (item->IsMarked())
					marks.push_back(item->Label());
				// An item can be listed twice, marked first and then with "-": in disk order
				// "Ascending" is marked and disabled, which gives "Ascending", "-Ascending". Items
				// that carry no message are never listed as disabled.
				if (item->Message() != NULL && !item->IsEnabled())
					marks.push_back(std::string("-") + item->Label());
			}
			return marks;
		});
	}

	std::vector<std::string> SelectedNames()
	{
		return Locked([&] {
			std::vector<std::string> names;
			for (FileItem* item : files->SelectedItems())
				names.push_back(item->ref.name);
			return names;
		});
	}

	std::string Focused()
	{
		// The focused row is read without a check, so the list must have one.
		return Locked([&] { return std::string(files->selected->ref.name); });
	}

	// The names in folder in the order the disk gives them.
	static std::vector<std::string> DiskOrder(const std::string& folder)
	{
		std::vector<std::string> names;
		// directory_iterator skips "." and "..", and its order is the one the filesystem returns.
		for (const auto& entry : std::filesystem::directory_iterator(folder))
			names.push_back(entry.path().filename().string());
		return names;
	}

	static void SetTime(const std::string& path, time_t seconds)
	{
		// The first time is the access time and the second the modification time.
		// AT_SYMLINK_NOFOLLOW stamps a link itself rather than its target.
		const struct timespec times[2] = { { seconds, 0 }, { seconds, 0 } };
		ASSERT_EQ(0, utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW));
	}

	// The tree's shown rows below the row of the boot volume's folder t.
	std::vector<std::string> RowsInT()
	{
		std::vector<std::string> rows = Rows();
		// The row after " t", which is t at level 1, up to the first row whose second character is
		// not a space, so only rows at level 2 or deeper are kept. For example, "  X1" and "   a"
		// stay, and " home" ends the range.
		auto t = std::find(rows.begin(), rows.end(), " t") + 1;
		return { t, std::find_if(t, rows.end(), [](const std::string& row) {
			return row[1] != ' ';
		}) };
	}
};

TEST_F(ViewMenuTest, TheListSortsNamesNaturallySizesKindsAndDatesEitherWayWithFoldersFirstAndTheSelectionAndKeysFollow)
{
	std::string f = Folder("boot/f");
	const std::string invalid = "\xffx";
	// Each name with its size, from the oldest to the newest.
	const std::pair<std::string, size_t> entries[] = { { "b10", 10 }, { "z", 0 },
		{ invalid, 4 }, { "a", 7 }, { "\xc3\xa9" "a", 5 }, { "\xc3\x89" "b", 5 }, { "b2", 2 },
		{ "B1", 1 }, { "b01", 3 } };
	// The stamps go b10 1000000000, z +1, invalid +2, a +3, the first accented name +4, the second
	// +4 too (when - 1 with when already at +5), b2 +5, B1 +6, b01 +7.
	time_t when = 1000000000;
	for (const auto& [name, size] : entries) {
		File("boot/f/" + name, std::string(size, 'x'));
		// The two accented names share a date.
		SetTime(f + "/" + name, name == "\xc3\x89" "b" ? when - 1 : when++);
	}
	// These stamps are far older than every file's, and sub10 is older than Sub9, which is the
	// reverse of their name order.
	SetTime(Folder("boot/f/sub10"), 1);
	SetTime(Folder("boot/f/Sub9"), 2);
	// The link's own size is 1, the length of "a", not the 7 bytes of a. That is why it sorts next
	// to B1 by size.
	ASSERT_EQ(0, symlink("a", (f + "/ln").c_str()));
	Start();
	OpenInTree(f);
	EXPECT_EQ(DiskOrder(f), FileRows());
	EXPECT_EQ((std::vector<std::string>{ "Disk order", "Ascending", "-Ascending", "-Descending",
		"Folders first", "-Folders first", "Show hidden files" }), ViewMarks());

	ChooseView("Name");
	// Case is ignored and digits compare by value, so b2 comes before b10. The accented names and
	// the invalid one come after the plain ones.
	EXPECT_EQ((std::vector<std::string>{ "Sub9", "sub10", "a", "B1", "b01", "b2", "b10", "ln",
		"z", "\xc3\xa9" "a", "\xc3\x89" "b", invalid }), FileRows());
	EXPECT_EQ((std::vector<std::string>{ "Name", "Ascending", "Folders first",
		"Show hidden files" }), ViewMarks());

	// The selection and the focus stay on their rows; the keys go through
	// the rows as shown.
	Locked([&] {
		files->MakeFocus(true);
		files->Select(IndexOfFile("a"));
		files->ToggleRow(IndexOfFile("b2"));
	});
	ChooseView("Descending");
	EXPECT_EQ((std::vector<std::string>{ "sub10", "Sub9", invalid, "\xc3\x89" "b",
		"\xc3\xa9" "a", "z", "ln", "b10", "b2", "b01", "B1", "a" }), FileRows());
	// The selection follows its rows into the new order, so b2 now comes before a.
	EXPECT_EQ((std::vector<std::string>{ "b2", "a" }), SelectedNames());
	EXPECT_EQ("b2", Focused());
	Key("\x1f");
	EXPECT_EQ("b01", Focused());
	BPrivate::Headless::SetModifiers(B_SHIFT_KEY);
	// With Shift held, the key selects from the focused b01 up to the top row, which is the first
	// ten rows, and a drops out.
	Key("\x01");
	BPrivate::Headless::SetModifiers(0);
	std::vector<std::string> rows = FileRows();
	EXPECT_EQ(std::vector<std::string>(rows.begin(), rows.begin() + 10), SelectedNames());

	ChooseView("Folders first");
	ChooseView("Size");
	EXPECT_EQ((std::vector<std::string>{ "sub10", "Sub9", "b10", "a", "\xc3\x89" "b",
		"\xc3\xa9" "a", invalid, "b01", "b2", "ln", "B1", "z" }), FileRows())
		<< "folders after the files, the link by its own size";

	ChooseView("Ascending");
	ChooseView("Folders first");
	ChooseView("Date modified");
	EXPECT_EQ((std::vector<std::string>{ "sub10", "Sub9", "b10", "z", invalid, "a", "\xc3\xa9" "a",
		"\xc3\x89" "b", "b2", "B1", "b01", "ln" }), FileRows());

	// The focused row stays in sight in a pane too short for every row.
	Locked([&] { window->ResizeTo(599, 199); });
	Idle();
	Locked([&] { files->ToggleRow(IndexOfFile(invalid)); });
	ChooseView("Kind");
	// Sorting by kind puts z (0 bytes) apart as an empty document and the link apart from the
	// plain text files, and each kind is ordered by name.
	EXPECT_EQ((std::vector<std::string>{ "Sub9", "sub10", "z", "ln", "a", "B1", "b01", "b2",
		"b10", "\xc3\xa9" "a", "\xc3\x89" "b", invalid }), FileRows())
		<< "Folder, Empty document, Link, Plain text document";
	EXPECT_TRUE(Locked([&] {
		// Bounds moves as the view scrolls, so containing a point of row 11, the last row, means
		// the pane scrolled to show the focused row.
		return files->Bounds().Contains(BPoint(60, FilesGeometry::RowTop(11) + 8));
	}));

	ChooseView("Disk order");
	EXPECT_EQ(DiskOrder(f), FileRows());
	// The ten rows selected before, minus invalid, which was toggled off at the Kind step, leave
	// nine.
	EXPECT_EQ(9u, SelectedNames().size());
}

TEST_F(ViewMenuTest, RowsRenamedOrAddedGoToTheirPlaceInTheOrderWhileInDiskOrderTheyStayWhereTheyCame)
{
	std::string f = Folder("boot/f");
	for (const char* name : { "b", "d", "f10", "f9" })
		File(std::string("boot/f/") + name);
	Start();
	OpenInTree(f);
	std::vector<std::string> rows = FileRows();
	int32 place = IndexOfFile("d");
	RenameTo("d", "a");
	// In disk order the renamed row keeps its old index.
	rows[place] = "a";
	EXPECT_EQ(rows, FileRows());

	ChooseView("Name");
	EXPECT_EQ((std::vector<std::string>{ "a", "b", "f9", "f10" }), FileRows());
	RenameTo("a", "g");
	EXPECT_EQ((std::vector<std::string>{ "b", "f9", "f10", "g" }), FileRows());
	Locked([&] {
		entry_ref ref = Ref(File("boot/f/f09"));
		// Size 4 is the length of the default content "data". By value f09 ties with f9 and lands
		// after it, although it is appended at the end.
		files->AppendItem(new FileItem(&ref, 4, 0, GV_FILE_REGULAR, GV_FILE_ORDINARY));
	});
	EXPECT_EQ((std::vector<std::string>{ "b", "f9", "f09", "f10", "g" }), FileRows());

	BMessage newFolder(GV_NEW_FOLDER);
	Post(&newFolder, files);
	EXPECT_EQ((std::vector<std::string>{ "New Folder", "b", "f9", "f09", "f10", "g" }),
		FileRows());
}

TEST_F(ViewMenuTest, TheTreeOrdersTheFoldersUnderEachRowByNameEitherWayKeepingWhatIsOpenAndSelected)
{
	std::string t = Folder("boot/t");
	for (const char* name : { "X1", "x10", "x2/a", "x2/b" })
		Folder("boot/t/" + std::string(name));
	Start();
	OpenInTree(t + "/x2");
	Locked([&] { tree->Expand(Item(t + "/x2")); });
	OpenInTree(t + "/x10");
	// The order before any sort, kept to compare with the date and disk orders later.
	std::vector<std::string> cameIn = RowsInT();

	ChooseView("Name");
	EXPECT_EQ((std::vector<std::string>{ "  X1", "  x2", "   a", "   b", "  x10" }), RowsInT());
	BMessage newFolder(GV_NEW_FOLDER);
	newFolder.AddInt32(GV_TREE_INDEX, IndexOf(t));
	Post(&newFolder);
	EXPECT_EQ((std::vector<std::string>{ "  New Folder", "  X1", "  x2", "   a", "   b",
		"  x10" }), RowsInT());
	// The typed name replaces the editor's text. Enter then moves the row to its place by name,
	// between x2's children and x10.
	Key("x3");
	Key("\n");
	EXPECT_EQ((std::vector<std::string>{ "  X1", "  x2", "   a", "   b", "  x3", "  x10" }),
		RowsInT());

	ChooseView("Descending");
	// The children of x2 are reversed too.
	EXPECT_EQ((std::vector<std::string>{ "  x10", "  x3", "  x2", "   b", "   a", "  X1" }),
		RowsInT());
	EXPECT_EQ(Item(t + "/x10"), Locked([&] { return tree->selected; }));

	// A folder's date changes unseen with what it holds: in that order, as
	// in disk order, the rows stay as they came.
	ChooseView("Date modified");
	// x3 was made last, so it comes last in the order the rows came.
	cameIn.push_back("  x3");
	EXPECT_EQ(cameIn, RowsInT());
	ChooseView("Disk order");
	EXPECT_EQ(cameIn, RowsInT());
}

TEST_F(ViewMenuTest, HiddenEntriesLeaveTheListAndTheTreeButThePathToTheTrashStaysAndTheChoiceOutlivesARestart)
{
	const std::string saved = boot + "/home/.config/varnel/window";
	Folder("boot/home/.config/app");
	Folder("boot/home/.cache");
	File("boot/home/.profile");
	File("boot/home/notes");
	Start();
	OpenInTree(home + "/.config/app");
	OpenInTree(home);
	EXPECT_NE(-1, IndexOf(home + "/.cache"));
	EXPECT_NE(nullptr, FileRow(".profile"));
	OpenInTree(home + "/.config/app");

	// The folder shown goes with its row; the tree shows the one that held it.
	ChooseView("Show hidden files");
	// The folder shown lay under a hidden folder, so the file list falls back to home.
	EXPECT_EQ(-1, IndexOf(home + "/.config/app"));
	entry_ref homeRef = Ref(home);
	EXPECT_TRUE(Locked([&] { return files->folderRef == homeRef; }));
	EXPECT_EQ(nullptr, Item(home + "/.cache"));
	// .local stays because it is on the path to the trash.
	EXPECT_NE(-1, IndexOf(home + "/.local"));
	std::vector<std::string> rows = FileRows();
	std::sort(rows.begin(), rows.end());
	EXPECT_EQ((std::vector<std::string>{ "Desktop", "notes" }), rows);
	OpenInTree(trash);
	EXPECT_NE(-1, IndexOf(trash));

	ChooseView("Name");
	ChooseView("Descending");
	Quit();
	// In this line order 1 is name, descending is 1, folders first is 1, and 0 means hidden files
	// are not shown.
	EXPECT_NE(std::string::npos, Contents(saved).find("\nview 1 1 1 0\n")) << Contents(saved);
	Start();
	OpenInTree(home);
	Locked([&] { tree->Expand(Item(home)); });
	EXPECT_EQ((std::vector<std::string>{ "Name", "Descending", "Folders first" }), ViewMarks());
	EXPECT_EQ((std::vector<std::string>{ "Desktop", "notes" }), FileRows());
	EXPECT_EQ(nullptr, Item(home + "/.cache"));
	EXPECT_NE(-1, IndexOf(home + "/.local"));

	ChooseView("Show hidden files");
	EXPECT_NE(-1, IndexOf(home + "/.cache"));
	// Names that start with a dot sort before letters, so in descending order they follow Desktop
	// and come after notes.
	EXPECT_EQ((std::vector<std::string>{ "Desktop", ".local", ".config", ".cache", "notes",
		".profile" }), FileRows());
	Quit();
	std::filesystem::remove(saved);
}

}
