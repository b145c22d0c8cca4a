// The file list's rows as read from disk, their status, the size text and
// what the list draws.

#include "support/AppFixture.h"

#include <ScrollBar.h>

#include <algorithm>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include "panes/Follower.h"
#include "panes/Look.h"

using namespace AppTest;

namespace {

// Each helper reads the file list through Locked, so every value comes from the pane as a whole at
// one moment.
class FilesListTest : public AppFixture {
protected:
	int32 StatusOf(const std::string& name)
	{
		FileItem* item = FileRow(name);
		// A name with no row gives -1, so comparing it with any status constant fails instead of
		// dereferencing NULL.
		return item != NULL ? item->status : -1;
	}

	int32 PaneStatus() { return Locked([&] { return files->GetStatus(); }); }

	bool FirstSelected() { return Locked([&] { return files->selected == files->first; }); }

	// The tests take this as the x where the header's rule ends, and probe 4 pixels either side of
	// its half.
	float HeaderEnd() { return Locked([&] { return files->widestRow + 15; }); }

	// Whether some pixel of the file list's rectangle has the colour.
	bool Shows(BRect area, rgb_color colour)
	{
		// Both bounds are inclusive and only whole pixels are read, so BRect(5, 4, 90, 16) checks
		// 86 × 13 = 1118 points, stopping at the first match.
		for (float y = area.top; y <= area.bottom; y++) {
			for (float x = area.left; x <= area.right; x++) {
				if (PixelOf(files, BPoint(x, y)) == colour)
					return true;
			}
		}
		return false;
	}
};

TEST(FilesSizeText, ThresholdsAndTruncation)
{
	// Below 1024 a size shows in bytes, from 1024 in ko and from 1048576 in Mo, by integer
	// division (2047 → "   1 ko"). The text is padded to seven characters, and a wider value is
	// not cut: 5 << 40 gives 5242880 Mo, ten characters.
	const std::pair<off_t, const char*> cases[] = {
		{ 0, "      0" }, { 1023, "   1023" }, { 1024, "   1 ko" }, { 2047, "   1 ko" },
		{ 1048575, "1023 ko" }, { 1048576, "   1 Mo" }, { 5LL << 40, "5242880 Mo" },
	};
	for (const auto& [size, text] : cases) {
		char buffer[20];
		GvFilesView::FormatSize(size, buffer);
		EXPECT_STREQ(text, buffer) << size;
	}
}

TEST_F(FilesListTest, RowsAreFilesFoldersAndLinksWithTheirKindAndTheFoldersThatMustStayAreProtected)
{
	std::string f = Folder("boot/f");
	Folder("boot/f/sub");
	Folder("boot/empty");
	File("boot/f/notes.txt", std::string(1023, 'x'));
	File("boot/f/.hidden");
	File("boot/f/report", "%PDF-1.4\n");
	ASSERT_EQ(0, symlink("notes.txt", (f + "/ln").c_str()));
	ASSERT_EQ(0, mkfifo((f + "/pipe").c_str(), 0600));
	File("boot/home/Desktop/note");
	File("boot/home/plain");
	Start();
	File("boot/home/.local/share/Trash/files/junk");
	Folder("boot/home/.local/share/Trash/expunged");
	File("boot/home/.local/share/Trash/directorysizes");
	OpenInTree(f);

	std::vector<std::string> rows = FileRows();
	std::sort(rows.begin(), rows.end());
	// Sorting makes the check independent of the list's order; ".hidden" is expected, so dot names
	// are listed.
	EXPECT_EQ((std::vector<std::string>{ ".hidden", "ln", "notes.txt", "report", "sub" }), rows);
	FileItem* notes = FileRow("notes.txt");
	EXPECT_EQ(GV_FILE_REGULAR, notes->kind);
	EXPECT_EQ(1023, notes->size);
	EXPECT_STRNE("", notes->kindText);
	EXPECT_STRNE("text/plain", notes->kindText) << "the description, not the type";
	// "report" has no extension, so its kind can only come from its "%PDF-1.4" content.
	EXPECT_NE(nullptr, std::strstr(FileRow("report")->kindText, "PDF")) << "read when the name says nothing";
	EXPECT_EQ(GV_FILE_FOLDER, FileRow("sub")->kind);
	EXPECT_EQ(GV_FILE_LINK, FileRow("ln")->kind);
	EXPECT_TRUE(FirstSelected());
	EXPECT_EQ(GV_STATUS_ORDINARY, PaneStatus());

	// A bare refresh reads the folder again and selects the first row.
	File("boot/f/new");
	Locked([&] { files->Select(3); });
	BMessage refresh(GV_REFRESH);
	Post(&refresh, files);
	EXPECT_EQ(6u, FileRows().size());
	EXPECT_TRUE(FirstSelected());

	OpenInTree(boot + "/empty");
	EXPECT_TRUE(FileRows().empty());
	EXPECT_TRUE(Locked([&] { return files->selected == NULL; }));
	EXPECT_EQ(GV_STATUS_DESKTOP_OR_NONE, PaneStatus());

	// The Desktop, the Trash, what holds them and the Trash's own folders.
	OpenInTree(home);
	EXPECT_EQ(GV_FILE_PROTECTED, StatusOf("Desktop"));
	EXPECT_EQ(GV_FILE_PROTECTED, StatusOf(".local")) << "holds the Trash";
	EXPECT_EQ(GV_FILE_ORDINARY, StatusOf("plain"));
	Locked([&] { files->Select(files->IndexOf(FileRow(".local"))); });
	EXPECT_EQ(GV_STATUS_PROTECTED, PaneStatus());
	OpenInTree(desktop);
	EXPECT_EQ(GV_FILE_ON_DESKTOP, StatusOf("note"));
	OpenInTree(home + "/.local/share/Trash");
	// The test never makes "info", so the row is expected to exist already.
	for (const char* own : { "files", "info", "expunged" })
		EXPECT_EQ(GV_FILE_PROTECTED, StatusOf(own)) << own;
	// "directorysizes" is a file in the Trash folder, not one of its own folders, so it stays
	// ordinary.
	EXPECT_EQ(GV_FILE_ORDINARY, StatusOf("directorysizes"));
	OpenInTree(trash);
	EXPECT_EQ(GV_FILE_PROTECTED, StatusOf("junk"));
	EXPECT_EQ(GV_STATUS_READ_ONLY, PaneStatus());
}

TEST_F(FilesListTest, ChainOperationsKeepCountTotalAndSelection)
{
	std::string f = Folder("boot/f");
	for (const char* name : { "a", "b", "c" })
		File(std::string("boot/f/") + name);
	Start();
	OpenInTree(f);
	std::vector<std::string> before = FileRows();

	Locked([&] {
		EXPECT_EQ(0, files->AppendItem(NULL));
		EXPECT_EQ(2, files->RemoveItem(NULL));
		EXPECT_EQ(-1, files->IndexOf(NULL));
		// Row 3 is one past the last of the three rows.
		EXPECT_EQ(NULL, files->ItemAt(-1));
		EXPECT_EQ(NULL, files->ItemAt(3));
		entry_ref ref = Ref(f + "/a");
		EXPECT_EQ(1, files->AppendItem(new FileItem(&ref, 4, 0, GV_FILE_REGULAR, GV_FILE_ORDINARY)));
	});
	std::vector<std::string> rows = FileRows();
	EXPECT_EQ((std::vector<std::string>{ before[0], before[1], before[2], "a" }), rows);

	Locked([&] {
		files->Select(1);
		EXPECT_EQ(1, files->RemoveItem(files->selected));
		EXPECT_EQ(NULL, files->selected);
		// Removing from the head until it is NULL needs each removal to move first on to the next
		// row.
		while (files->first != NULL)
			files->RemoveItem(files->first);
	});
	EXPECT_TRUE(FileRows().empty());
}

TEST_F(FilesListTest, HeaderRowsSelectionAndWhatIsNotAListAreDrawn)
{
	std::string f = Folder("boot/f");
	std::string gone = Folder("boot/deep/gone");
	File("boot/f/Bee");
	File("boot/f/bee");
	File("boot/long/" + std::string(150, 'H') + ".txt");
	Folder("bfs");
	Folder("dos");
	AddVolume(31, "bfs", "Beta", B_FS_IS_PERSISTENT | B_FS_IS_READONLY, false, "bfs");
	AddVolume(32, "dos", "Card", B_FS_IS_PERSISTENT, false, "dos");
	Start();
	OpenInTree(f);
	int32 be = Locked([&] { return files->IndexOf(FileRow("Bee")); });
	// The folder has exactly two rows, so the other index is 0 when "Bee" is 1, and 1 when it is
	// 0.
	int32 plain = 1 - be;
	Locked([&] { files->Select(be); });
	// The pane draws before its pixels are read.
	Idle();

	// Blue labels and black values in the header, a black rule under it.
	EXPECT_TRUE(Shows(BRect(5, 4, 90, 16), GV_BE_BLUE));
	EXPECT_TRUE(Shows(BRect(90, 4, 200, 16), GV_BLACK));
	EXPECT_EQ(GV_BLACK, PixelOf(files, BPoint(3, 22)));

	// The selected row's band is grey across the pane; "Be" is blue then red.
	float right = Locked([&] { return files->Bounds().right; });
	// Probing 3 pixels inside the right edge shows the band spans the pane's width, not just the
	// text.
	EXPECT_EQ(GV_WASH, PixelOf(files, BPoint(right - 3, FilesGeometry::RowTop(be) + 8)));
	EXPECT_EQ(GV_GREY, PixelOf(files, BPoint(right - 3, FilesGeometry::RowTop(plain) + 8)));
	BRect name(37, FilesGeometry::RowTop(be), 52, FilesGeometry::RowTop(be) + 15);
	EXPECT_TRUE(Shows(name, GV_BE_BLUE));
	EXPECT_TRUE(Shows(name, GV_BE_RED));
	BRect plainName(37, FilesGeometry::RowTop(plain), 52, FilesGeometry::RowTop(plain) + 15);
	EXPECT_FALSE(Shows(plainName, GV_BE_BLUE) || Shows(plainName, GV_BE_RED));

	// A volume's header: "Be" names and "Befs" in blue and red, the rule red
	// on its right half and blue on its left; other volumes in black.
	OpenInTree(Folder("bfs"), 31);
	float end = HeaderEnd();
	// e is the x where "e" starts in "Beta", just after the bold label "Volume :  B".
	float e = Locked([&] { return 5 + files->boldFont.StringWidth("Volume :  B"); });
	EXPECT_TRUE(Shows(BRect(e, 4, e + 6, 16), GV_BE_RED)) << "the e of Beta";
	EXPECT_EQ(GV_BE_RED, PixelOf(files, BPoint(end / 2 + 4, 22)));
	EXPECT_EQ(GV_BE_BLUE, PixelOf(files, BPoint(end / 2 - 4, 22)));
	EXPECT_TRUE(Shows(BRect(150, 4, end, 16), GV_BE_RED)) << "the e of Befs";
	OpenInTree(Folder("dos"), 32);
	end = HeaderEnd();
	EXPECT_EQ(GV_BLACK, PixelOf(files, BPoint(end / 2 + 4, 22)));
	EXPECT_FALSE(Shows(BRect(5, 4, end, 16), GV_BE_RED));

	// The Trash's header calls it Trash.
	OpenInTree(trash);
	Locked([&] {
		const BFont& font = files->boldFont;
		// The widest row is the header's three bold parts, each followed by a 15-pixel gap,
		// starting 5 pixels in; here it holds 0 objects.
		EXPECT_NEAR(5 + font.StringWidth("Contents of  Trash   : ") + 15
			+ font.StringWidth("0 objects") + 15 + font.StringWidth("occupying       0"),
			files->widestRow, 0.5);
	});

	// An empty folder says so; one that cannot be read is not called empty.
	// Unwatched, so that the tree does not hear of it going and show the
	// folder that held it.
	setenv("VARNEL_MAX_WATCHES", "0", 1);
	OpenInTree(gone);
	EXPECT_TRUE(Shows(BRect(37, 39, 80, 48), GV_BLACK)) << "( empty )";
	BRect beyondEmpty(100, 39, 200, 48);
	EXPECT_FALSE(Shows(beyondEmpty, GV_BLACK)) << "( empty )";
	// The open folder is removed, so the refresh posted next fails to read it.
	ASSERT_EQ(0, rmdir(gone.c_str()));
	BMessage refresh(GV_REFRESH);
	Post(&refresh, files);
	EXPECT_TRUE(Shows(beyondEmpty, GV_BLACK)) << "( cannot be read: It is no longer there )";
	// Later opens are watched again.
	unsetenv("VARNEL_MAX_WATCHES");

	// A long name is black up to its cut, then nothing until the size.
	OpenInTree(boot + "/long");
	// This is the x where the size column starts; a long name is cut GV_FILES_NAME_GAP before it.
	const float size = GV_FILES_LEFT + GV_FILES_ICON + GV_FILES_TEXT;
	EXPECT_TRUE(Shows(BRect(size - 40, 34, size - GV_FILES_NAME_GAP, 44), GV_BLACK));
	EXPECT_FALSE(Shows(BRect(size - GV_FILES_NAME_GAP + 2, 34, size + 12, 44), GV_BLACK));

	// Narrower than the kind column, read again: the range is right at once.
	Locked([&] { window->ResizeTo(100, 300); });
	Post(&refresh, files);
	Locked([&] {
		// The kind text ends after the size column. The bar's maximum must let that end, plus the
		// left margin, scroll into the pane's visible width.
		float kindEnd = size + GV_FILES_SIZE + files->plainFont.StringWidth(files->first->kindText);
		float minimum, maximum;
		files->horizontalBar->GetRange(&minimum, &maximum);
		EXPECT_NEAR(kindEnd + GV_FILES_LEFT - files->Bounds().Width(), maximum, 0.5);
	});
}

}

TEST_F(FilesListTest, ChangesMadeElsewhereShowInTheListAndTheOpenFoldersOfTheTreeKeepingTheSelection)
{
	std::string f = Folder("boot/f");
	std::string h = Folder("boot/h");
	Folder("boot/k/sub");
	File("boot/f/a");
	File("boot/f/b");
	Start();
	OpenInTree(f);
	Locked([&] { files->Select(files->IndexOf(FileRow("b"))); });
	// Only rows reachable through nextVisible count, so a folder inside a collapsed one is not
	// seen.
	auto treeShows = [&](const std::string& name) {
		return Locked([&] {
			for (FolderItem* item = tree->first; item != NULL; item = item->nextVisible) {
				if (name == item->ref.name)
					return true;
			}
			return false;
		});
	};

	File("boot/f/c");
	ASSERT_EQ(0, unlink((f + "/a").c_str()));
	for (int i = 0; i < 200; i++)
		File("boot/f/burst" + std::to_string(i));
	Folder("boot/g");
	// 202 = "b" and "c" plus the 200 burst files, with "a" gone.
	EXPECT_TRUE(Eventually([&] { return FileRows().size() == 202 && FileRow("a") == NULL; }));
	// The selection is matched by name, so it stays on "b" even though the rows were rebuilt.
	EXPECT_EQ("b", Locked([&] { return std::string(files->selected->ref.name); }));
	EXPECT_TRUE(Eventually([&] { return treeShows("g"); }));
	ASSERT_EQ(0, rmdir((boot + "/g").c_str()));
	EXPECT_TRUE(Eventually([&] { return !treeShows("g"); }));

	// Without watches left, the header says the panes wait for F5.
	OpenInTree(h);
	float followedEnd = HeaderEnd();
	OpenInTree(f);
	// h is opened again under a watch limit of 0, so it is read unwatched.
	setenv("VARNEL_MAX_WATCHES", "0", 1);
	OpenInTree(h);
	Locked([&] { return tree->Expand(Item(boot + "/k")); });
	Idle();
	unsetenv("VARNEL_MAX_WATCHES");
	EXPECT_FALSE(Locked([&] { return files->followed; }));
	EXPECT_FALSE(Locked([&] { return files->treeFollowed; }));
	EXPECT_GT(HeaderEnd(), followedEnd + 100);
	File("boot/h/late");
	// Four follow intervals pass with nothing watching h, so "late" stays out until F5 reads the
	// folder again.
	usleep(4 * GV_FOLLOW_INTERVAL);
	EXPECT_EQ(nullptr, FileRow("late"));
	// The key's bytes are B_FUNCTION_KEY and a terminator; B_F5_KEY tells which function key it
	// is.
	char f5[] = { B_FUNCTION_KEY, 0 };
	Key(f5, B_F5_KEY);
	EXPECT_NE(nullptr, FileRow("late"));
	EXPECT_TRUE(Locked([&] { return files->followed && files->treeFollowed; }));
}
