// What the file list's keys, clicks, menus and drags do: to the list, to
// the disk and in the messages the tree receives.

#include "support/AppFixture.h"

#include <Bitmap.h>
#include <Clipboard.h>
#include <Menu.h>
#include <MenuItem.h>
#include <Path.h>
#include <ScrollBar.h>

#include <cstring>
#include <unistd.h>

#include "RosterPrivate.h"
#include "panes/GvClipboard.h"

using namespace AppTest;

namespace {

class FilesCommandsTest : public AppFixture {
protected:
	void TearDown() override
	{
		BPrivate::SetLaunchHook(nullptr);
		AppFixture::TearDown();
	}

	int32 SelectedIndex() { return Locked([&] { return files->IndexOf(files->selected); }); }

	void SelectFile(const std::string& name)
	{
		int32 index = IndexOfFile(name);
		Locked([&] { files->Select(index); });
	}

	float Top() { return Locked([&] { return files->Bounds().top; }); }

	std::string Shown()
	{
		entry_ref ref = Locked([&] { return files->folderRef; });
		return BPath(&ref).Path();
	}

	// The frame of the open popup menu; invalid when none is open.
	BRect MenuFrame()
	{
		for (const auto& info : BPrivate::Headless::ListWindows()) {
			if (info.feel == BPrivate::kMenuWindowFeel)
				return info.frame;
		}
		return BRect();
	}

	// The items of the open popup menu, "+" for an enabled one, "-" for a
	// disabled one, " " for a separator; the menu is then closed.
	std::string MenuItems()
	{
		std::string items;
		for (const auto& info : BPrivate::Headless::ListWindows()) {
			if (info.feel != BPrivate::kMenuWindowFeel)
				continue;
			BWindow* menuWindow = const_cast<BWindow*>(info.window);
			menuWindow->Lock();
			BMenu* menu = dynamic_cast<BMenu*>(menuWindow->ChildAt(0));
			for (int32 i = 0; menu != NULL && i < menu->CountItems(); i++) {
				BMenuItem* item = menu->ItemAt(i);
				items += item->Label() == NULL || *item->Label() == '\0' ? ' '
					: item->IsEnabled() ? '+' : '-';
			}
			menuWindow->Unlock();
		}
		Key("\x1b");
		return items;
	}

	// A click at the point of the window with modifiers held.
	void ClickWith(BPoint point, uint32 modifiers)
	{
		using BPrivate::Headless::PostMouse;
		BPrivate::Headless::SetModifiers(modifiers);
		EXPECT_EQ(B_OK, PostMouse(window, B_MOUSE_DOWN, point));
		EXPECT_EQ(B_OK, PostMouse(window, B_MOUSE_UP, point, 0));
		Idle();
		BPrivate::Headless::SetModifiers(0);
	}

	void KeyWith(const char* bytes, uint32 modifiers)
	{
		BPrivate::Headless::SetModifiers(modifiers);
		Key(bytes);
		BPrivate::Headless::SetModifiers(0);
	}

	// What the desktop's clipboard holds in a format; empty for none.
	static std::string ClipboardFormat(const char* type)
	{
		be_clipboard->Lock();
		const void* bytes = nullptr;
		ssize_t size = 0;
		be_clipboard->Data()->FindData(type, B_MIME_TYPE, &bytes, &size);
		std::string held(static_cast<const char*>(bytes), size);
		be_clipboard->Unlock();
		return held;
	}

	// Puts on the clipboard what another program would.
	void SetClipboard(const char* type, const std::string& bytes)
	{
		be_clipboard->Lock();
		be_clipboard->Clear();
		be_clipboard->Data()->AddData(type, B_MIME_TYPE, bytes.data(), bytes.size());
		be_clipboard->Commit();
		be_clipboard->Unlock();
		Idle();
	}

	// The darkest channel around a point of a row's name in the window:
	// its ink.
	uint8 DarkestAt(BPoint point)
	{
		uint8 darkest = 255;
		for (int32 y = int32(point.y) - 5; y <= int32(point.y) + 3; y++) {
			for (int32 x = int32(point.x) - 20; x <= int32(point.x) + 20; x++) {
				rgb_color c = BPrivate::Headless::PixelAt(window, x, y);
				darkest = std::min({darkest, c.red, c.green, c.blue});
			}
		}
		return darkest;
	}

	// The indexes of the rows selected.
	std::vector<int32> Selection()
	{
		return Locked([&] {
			std::vector<int32> indexes;
			for (FileItem* item : files->SelectedItems())
				indexes.push_back(files->IndexOf(item));
			return indexes;
		});
	}

	static entry_ref RefIn(const BMessage& message, const char* field)
	{
		entry_ref ref;
		EXPECT_EQ(B_OK, message.FindRef(field, &ref)) << field;
		return ref;
	}
};

TEST_F(FilesCommandsTest, KeysMoveTheSelectionFindARowByItsNameRefreshBothPanesAndActOnTheSelectedRow)
{
	std::string f = Folder("boot/many");
	Folder("boot/Quince");
	for (int i = 0; i < 60; i++)
		File("boot/many/file" + std::to_string(i));
	const std::string eclair = "\xc3\x89" "clair";
	for (const std::string& name : { std::string("banana"), std::string("Band"), eclair })
		File("boot/many/" + name);
	const int32 last = 62;
	Start();
	// Typing selects the first row whose name begins with it, in either pane.
	Key("q");
	EXPECT_EQ(Item(boot + "/Quince"), Locked([&] { return tree->selected; }));
	OpenInTree(f);
	MessageLog* log = LogTree();
	float height = Locked([&] { return files->Bounds().Height(); });
	float maximum = Locked([&] {
		float minimum, maximum;
		files->verticalBar->GetRange(&minimum, &maximum);
		return maximum;
	});
	EXPECT_EQ(FilesGeometry::RowTop(last + 1) - height, maximum);

	Click(BPoint(60, 10), B_PRIMARY_MOUSE_BUTTON, 1, files);
	EXPECT_EQ(0, SelectedIndex()) << "the header holds no row";
	Key("\x1e");
	EXPECT_EQ(0, SelectedIndex());
	Key("\x1f");
	EXPECT_EQ(1, SelectedIndex());
	Key("\x0c");
	EXPECT_EQ(height, Top());

	// The selected row comes into view, the first with the header above it.
	Key("\x04");
	EXPECT_EQ(last, SelectedIndex());
	EXPECT_EQ(maximum, Top());
	Key("\x01");
	EXPECT_EQ(0, SelectedIndex());
	EXPECT_EQ(0, Top());
	Locked([&] { files->Select(int32((height - 32) / 20)); });
	EXPECT_EQ(20, Top()) << "a row half hidden at the bottom scrolls by one row";
	Key("\x04");
	Key("\x1f");
	EXPECT_EQ(0, SelectedIndex()) << "Down on the last row wraps";
	EXPECT_EQ(0, Top());

	for (const char* key : { "b", "A", "n", "d" })
		Key(key);
	EXPECT_EQ(IndexOfFile("Band"), SelectedIndex());
	EXPECT_TRUE(Locked([&] {
		return files->Bounds().Contains(BPoint(60, FilesGeometry::RowTop(files->IndexOf(files->selected))));
	}));
	Key("\xc3\xa9");
	EXPECT_EQ(IndexOfFile("Band"), SelectedIndex()) << "no name begins with bandé";
	usleep(1100000);
	Key("\xc3\xa9");
	EXPECT_EQ(IndexOfFile(eclair), SelectedIndex()) << "typing began anew";

	File("boot/many/late");
	Key("\x10", B_F5_KEY);
	std::vector<std::string> rows = FileRows();
	EXPECT_EQ(size_t(last + 2), rows.size());
	std::vector<BMessage> sent = log->Take();
	ASSERT_EQ(1u, sent.size());
	EXPECT_EQ(GV_REFRESH, sent[0].what);
	EXPECT_EQ(GV_REFRESH, sent[0].GetInt32(GV_EVENT, 0)) << "the tree reads its folders again";

	Key("\x01");
	Key("\x10", B_F2_KEY);
	EXPECT_EQ(rows[0], FileEditor());
	Key("\x1b");
	Key("\x7f");
	EXPECT_TRUE(Exists(trash + "/" + rows[0]));
	EXPECT_EQ(size_t(last + 1), FileRows().size());

	// The popup opens below the selected row's name; Escape closes it.
	Key("\x04");
	BPoint below = Locked([&] { return files->ConvertToScreen(BPoint(37, FilesGeometry::RowTop(last) + 16)); });
	BPrivate::Headless::SetModifiers(B_SHIFT_KEY);
	Key("\x10", B_F10_KEY);
	BPrivate::Headless::SetModifiers(0);
	EXPECT_EQ(below, MenuFrame().LeftTop());
	EXPECT_EQ("+ ++", MenuItems());
	EXPECT_FALSE(MenuFrame().IsValid());
	Key("\x10", GV_MENU_KEY);
	Choose(2);
	EXPECT_EQ(rows.back(), FileEditor());
	Key("\x1b");

	// What the menu refuses, the keys do too: the Trash's rows stay.
	OpenInTree(trash);
	Locked([&] { files->MakeFocus(true); });
	Key("\x7f");
	EXPECT_TRUE(Exists(trash + "/" + rows[0]));
}

TEST_F(FilesCommandsTest, FoldersOpenInTheTreeWhileTheListKeepsTheFocusAndFilesInTheirApplication)
{
	std::string f = Folder("boot/f");
	File("boot/f/sub/one");
	File("boot/f/sub/two");
	File("boot/f/doc.txt");
	ASSERT_EQ(0, symlink((f + "/sub").c_str(), (f + "/to sub").c_str()));
	ASSERT_EQ(0, symlink(Folder("ram/scratch").c_str(), (f + "/to ram").c_str()));
	AddVolume(41, "ram", "Ram", 0);
	Start();
	OpenInTree(f);
	std::vector<std::string> launched;
	status_t outcome = B_OK;
	BPrivate::SetLaunchHook([&](const char* path) {
		launched.push_back(path);
		return outcome;
	});
	Locked([&] { files->MakeFocus(true); });
	SelectFile("doc.txt");
	Key("\n");
	ASSERT_EQ(std::vector<std::string>{ f + "/doc.txt" }, launched);

	// A failed launch says so in an alert, which OK closes.
	outcome = B_LAUNCH_FAILED;
	Click(BPoint(60, FilesGeometry::RowTop(IndexOfFile("doc.txt")) + 8), B_PRIMARY_MOUSE_BUTTON, 2, files);
	EXPECT_EQ(std::vector<std::string>{ "Launch error !" }, Alerts());
	PressEnterInAlert();
	EXPECT_TRUE(Alerts().empty());
	EXPECT_EQ(2u, launched.size());

	// The tree opens folders, and the folder a link leads to.
	SelectFile("to sub");
	Key("\n");
	EXPECT_EQ(f + "/sub", Shown());
	EXPECT_NE(-1, IndexOf(f + "/sub"));
	EXPECT_EQ(2u, launched.size());
	OpenInTree(f);
	Locked([&] { files->MakeFocus(true); });
	// A folder on a volume the tree leaves out cannot be shown: said so.
	SelectFile("to ram");
	Key("\n");
	EXPECT_EQ(std::vector<std::string>{ "\"scratch\" could not be opened: It is on a volume "
		"the folder tree does not show." }, Alerts());
	PressEnterInAlert();
	EXPECT_EQ(f, Shown());
	SelectFile("sub");
	Key("\n");
	EXPECT_EQ(f + "/sub", Shown());
	// The list keeps the focus: Down goes on from its first row.
	EXPECT_TRUE(Locked([&] { return files->IsFocus(); }));
	EXPECT_EQ(0, SelectedIndex());
	Key("\x1f");
	EXPECT_EQ(1, SelectedIndex());
}

TEST_F(FilesCommandsTest, MovesToTheTrashKeepRowsWhoseEntryStayedAndShortenLongNamesKeepingTheFullPath)
{
	std::string f = Folder("boot/f");
	Folder("boot/f/dir");
	File("boot/f/note");
	File("boot/f/caf\xe9");
	// 252 bytes, where a name in the trash has 245.
	std::string accented;
	for (int i = 0; i < 124; i++)
		accented += "\xc3\xa9";
	accented += ".txt";
	std::string notUtf8(250, '\xa9');
	File("boot/f/" + accented);
	File("boot/f/" + notUtf8);
	std::string g = File("boot/g/" + accented);
	std::string far = File("disk/far");
	AddVolume(21, "disk", "Disk", B_FS_IS_PERSISTENT);
	Start();
	File("boot/home/.local/share/Trash/files/note");
	OpenInTree(f);
	MessageLog* log = LogTree();

	FileCommand(GV_DELETE, "note");
	EXPECT_FALSE(Exists(f + "/note"));
	EXPECT_TRUE(Exists(trash + "/note copy 1"));
	EXPECT_NE(std::string::npos,
		Contents(home + "/.local/share/Trash/info/note copy 1.trashinfo").find("Path=" + f + "/note"));
	EXPECT_EQ(nullptr, FileRow("note"));
	EXPECT_TRUE(DrawnAsAWhole(files)) << "the header counts the rows left";
	FileCommand(GV_DELETE, "caf\xe9");
	EXPECT_TRUE(Exists(trash + "/caf\xe9")) << "moved by its real bytes";
	FileCommand(GV_DELETE, accented);
	FileCommand(GV_DELETE, notUtf8);
	EXPECT_TRUE(log->Take().empty()) << "files are not reported";

	entry_ref dir = Ref(f + "/dir");
	FileCommand(GV_DELETE, "dir");
	EXPECT_TRUE(Exists(trash + "/dir"));
	std::vector<BMessage> sent = log->Take();
	ASSERT_EQ(1u, sent.size());
	EXPECT_EQ(GV_DELETE, sent[0].GetInt32(GV_EVENT, 0));
	EXPECT_EQ(dir, RefIn(sent[0], GV_DELETED_REF));
	EXPECT_EQ(Ref(f), RefIn(sent[0], GV_DELETED_PARENT_REF));
	EXPECT_TRUE(FileRows().empty());

	// Long names are cut between two characters, the extension kept, and
	// before " copy 1"; the record keeps the full path.
	OpenInTree(Folder("boot/g"));
	FileCommand(GV_DELETE, accented);
	EXPECT_TRUE(Alerts().empty());
	EXPECT_TRUE(Exists(trash + "/" + accented.substr(0, 240) + ".txt"));
	EXPECT_TRUE(Exists(trash + "/" + accented.substr(0, 234) + ".txt copy 1"));
	std::string cut = notUtf8.substr(0, 245);
	EXPECT_TRUE(Exists(trash + "/" + cut));
	std::string escaped;
	for (size_t i = 0; i < notUtf8.size(); i++)
		escaped += "%A9";
	EXPECT_NE(std::string::npos, Contents(home + "/.local/share/Trash/info/" + cut
		+ ".trashinfo").find("Path=" + f + "/" + escaped + "\n"));

	// On another volume the file stays, and so does its row; the user hears why.
	OpenInTree(Folder("disk"), 21);
	FileCommand(GV_DELETE, "far");
	EXPECT_EQ(std::vector<std::string>{
		"\"far\" could not be moved to the trash: It is on another volume." }, Alerts());
	PressEnterInAlert();
	EXPECT_TRUE(Exists(far));
	EXPECT_NE(nullptr, FileRow("far"));

	// The Desktop and the folders that hold it never go, without a word.
	OpenInTree(home);
	FileCommand(GV_DELETE, "Desktop");
	FileCommand(GV_DELETE, ".local");
	EXPECT_TRUE(Exists(desktop));
	EXPECT_TRUE(Exists(trash));
	EXPECT_TRUE(Alerts().empty());

	// Another desktop restores what the records say: trash-list shows it.
	if (std::system("trash-list --version >/dev/null 2>&1") != 0)
		GTEST_SKIP() << "trash-list (trash-cli) is not installed";
	std::string listed;
	FILE* list = popen("trash-list", "r");
	ASSERT_NE(nullptr, list);
	char buffer[4096];
	for (size_t length; (length = fread(buffer, 1, sizeof(buffer), list)) > 0;)
		listed.append(buffer, length);
	pclose(list);
	for (const std::string& original : { f + "/" + accented, g })
		EXPECT_NE(std::string::npos, listed.find(" " + original + "\n")) << listed;
}

// Control adds a row or takes it out, Shift selects from the last row
// clicked, with the keys too, and Control+A takes every row; a plain click
// returns to one row. A drag carries every row selected, and the trash
// takes all it may, naming the rows that must stay.
TEST_F(FilesCommandsTest, SeveralRowsAreSelectedWithControlShiftOrKeysAndActedOnTogether)
{
	std::string f = Folder("boot/f");
	Folder("boot/f/dir");
	for (const char* name : {"a", "b", "c", "d"})
		File("boot/f/" + std::string(name), name);
	Start();
	OpenInTree(f);

	using Rows = std::vector<int32>;
	Locked([&] { files->Select(0); });
	ClickWith(FilePoint(2), B_CONTROL_KEY);
	EXPECT_EQ((Rows{0, 2}), Selection());
	EXPECT_EQ(2, SelectedIndex());
	EXPECT_TRUE(DrawnAsAWhole(files));
	ClickWith(FilePoint(0), B_CONTROL_KEY);
	EXPECT_EQ((Rows{2}), Selection()) << "released without moving";
	ClickWith(FilePoint(3), B_SHIFT_KEY);
	EXPECT_EQ((Rows{0, 1, 2, 3}), Selection());
	ClickWith(FilePoint(1), 0);
	EXPECT_EQ((Rows{1}), Selection());
	KeyWith("\x1f", B_SHIFT_KEY);
	KeyWith("\x1f", B_SHIFT_KEY);
	EXPECT_EQ((Rows{1, 2, 3}), Selection());
	KeyWith("a", B_CONTROL_KEY);
	EXPECT_EQ((Rows{0, 1, 2, 3, 4}), Selection());
	EXPECT_TRUE(DrawnAsAWhole(files));

	// Two files dragged onto the folder's row both move into it.
	SelectFile("a");
	ClickWith(FilePoint(IndexOfFile("b")), B_CONTROL_KEY);
	DragAt(FilePoint(IndexOfFile("a")), 0, FilePoint(IndexOfFile("dir")));
	EXPECT_EQ("a", Contents(f + "/dir/a"));
	EXPECT_EQ("b", Contents(f + "/dir/b"));
	EXPECT_EQ(3u, FileRows().size());

	// The Desktop stays where it is; the others go, and the user hears
	// which stayed.
	File("boot/home/notes");
	OpenInTree(home);
	SelectFile("notes");
	ClickWith(FilePoint(IndexOfFile("Desktop")), B_CONTROL_KEY);
	Key("\x7f");
	EXPECT_TRUE(Exists(trash + "/notes"));
	EXPECT_TRUE(Exists(desktop));
	std::vector<std::string> told = Alerts();
	ASSERT_EQ(1u, told.size());
	EXPECT_NE(std::string::npos, told[0].find("\"Desktop\""));
	PressEnterInAlert();
}

TEST_F(FilesCommandsTest, CopyCutAndPasteCarryFilesThroughTheDesktopsClipboard)
{
	std::string f = Folder("boot/f");
	std::string g = Folder("boot/g");
	std::string h = Folder("boot/h");
	for (const char* name : {"a", "b", "c"})
		File("boot/f/" + std::string(name), name);
	std::string odd = File("boot/f/q'$`\xff", "odd");
	Start();
	OpenInTree(f);

	// A copy of several rows offers the formats other file managers read.
	SelectFile("a");
	ClickWith(FilePoint(IndexOfFile(odd.substr(f.size() + 1))), B_CONTROL_KEY);
	KeyWith("c", B_CONTROL_KEY);
	std::string a = f + "/a";
	bool oddFirst = IndexOfFile(odd.substr(f.size() + 1)) < IndexOfFile("a");
	auto inListOrder = [&](const std::string& first, const std::string& second) {
		return oddFirst ? second + "\n" + first : first + "\n" + second;
	};
	EXPECT_EQ("copy\n" + inListOrder(GvClipboard::FileUri(a), GvClipboard::FileUri(odd)),
		ClipboardFormat("x-special/gnome-copied-files"));
	EXPECT_EQ(inListOrder(a, GvClipboard::FileUri(odd)), ClipboardFormat("text/plain"))
		<< "a name that is not UTF-8 goes as its URI in text";
	OpenInTree(g);
	KeyWith("v", B_CONTROL_KEY);
	EXPECT_EQ("a", Contents(g + "/a"));
	EXPECT_EQ("odd", Contents(g + odd.substr(f.size())));
	EXPECT_TRUE(Exists(f + "/a"));

	// A cut row fades until the paste moves it; then the clipboard empties.
	OpenInTree(f);
	SelectFile("c");
	Locked([&] { files->MakeFocus(true); });
	uint8 plain = DarkestAt(FilePoint(IndexOfFile("c")));
	KeyWith("x", B_CONTROL_KEY);
	EXPECT_GT(DarkestAt(FilePoint(IndexOfFile("c"))), plain + 60);
	OpenInTree(g);
	KeyWith("v", B_CONTROL_KEY);
	EXPECT_EQ("c", Contents(g + "/c"));
	EXPECT_FALSE(Exists(f + "/c"));
	EXPECT_EQ("", ClipboardFormat("x-special/gnome-copied-files"));

	// A folder cut in the tree fades there until another program takes the
	// clipboard. Its text of paths and URIs, CRLF ends and all, pastes those
	// files; a list naming what is not a local file says so.
	OpenInTree(h);
	Locked([&] { tree->MakeFocus(true); });
	plain = DarkestAt(LabelPoint(h));
	KeyWith("x", B_CONTROL_KEY);
	EXPECT_GT(DarkestAt(LabelPoint(h)), plain + 60);
	SetClipboard("text/plain", f + "/a\r\n" + GvClipboard::FileUri(f + "/b") + "\r\n");
	EXPECT_EQ(plain, DarkestAt(LabelPoint(h)));
	KeyWith("v", B_CONTROL_KEY);
	EXPECT_EQ("a", Contents(h + "/a"));
	EXPECT_EQ("b", Contents(h + "/b"));
	SetClipboard("text/uri-list", "http://example.org/x\r\n");
	KeyWith("v", B_CONTROL_KEY);
	std::vector<std::string> told = Alerts();
	ASSERT_EQ(1u, told.size());
	EXPECT_NE(std::string::npos, told[0].find("http://example.org/x"));
	PressEnterInAlert();
	SetClipboard("text/plain", "some words");
	KeyWith("v", B_CONTROL_KEY);
	EXPECT_EQ(std::vector<std::string>{"Nothing was pasted: the clipboard holds no files."},
		Alerts());
	PressEnterInAlert();
}

TEST_F(FilesCommandsTest, RenamesApplyOnlyToTheRowTheEditorWasOpenedOnWhichTakesTheKindOfItsName)
{
	std::string f = Folder("boot/f");
	Folder("boot/f/dir");
	File("boot/f/a.txt");
	File("boot/f/b");
	File("boot/f/caf\xe9");
	Start();
	OpenInTree(f);
	MessageLog* log = LogTree();

	RenameTo("a.txt", "x.png");
	EXPECT_TRUE(Exists(f + "/x.png"));
	entry_ref renamed = Ref(f + "/x.png");
	FileItem fresh(&renamed, 4, 0, GV_FILE_REGULAR, GV_FILE_ORDINARY);
	Locked([&] {
		FileItem* row = FileRow("x.png");
		ASSERT_NE(nullptr, row);
		EXPECT_STREQ(fresh.kindText, row->kindText);
		EXPECT_EQ(0, memcmp(fresh.icon->Bits(), row->icon->Bits(), fresh.icon->BitsLength()));
	});
	RenameTo("caf\xe9", "y");
	EXPECT_TRUE(Exists(f + "/y"));
	for (const char* refused : { "b", "..", "s/t" }) {
		RenameTo("x.png", refused);
		std::vector<std::string> told = Alerts();
		ASSERT_EQ(1u, told.size()) << refused;
		EXPECT_EQ(0u, told[0].rfind("\"x.png\" could not be renamed: ", 0)) << told[0];
		PressEnterInAlert();
		EXPECT_TRUE(Exists(f + "/x.png")) << refused;
		EXPECT_NE(nullptr, FileRow("x.png")) << refused;
	}
	EXPECT_TRUE(log->Take().empty()) << "files are not reported";

	entry_ref old = Ref(f + "/dir");
	RenameTo("dir", "z");
	std::vector<BMessage> sent = log->Take();
	ASSERT_EQ(1u, sent.size());
	EXPECT_EQ(GV_RENAMED, sent[0].GetInt32(GV_EVENT, 0));
	EXPECT_EQ(old, RefIn(sent[0], GV_OLD_REF));
	EXPECT_EQ(Ref(f + "/z"), RefIn(sent[0], GV_RENAMED_REF));

	// Rows moving under an open editor close it; a late confirmation
	// renames nothing, not even the entry now at the editor's place.
	std::vector<std::string> rows = FileRows();
	FileCommand(GV_ASK_RENAME, rows[1]);
	FileCommand(GV_DELETE, rows[0]);
	EXPECT_EQ("", FileEditor());
	BMessage late(GV_RENAMED);
	late.AddString(GV_NAME, "w");
	late.AddFloat(GV_POSITION, FilesGeometry::RowTop(1));
	Post(&late, files);
	EXPECT_FALSE(Exists(f + "/w"));
	EXPECT_TRUE(Exists(f + "/" + rows[2]));

	// Showing the folder again abandons a rename.
	FileCommand(GV_ASK_RENAME, rows[2]);
	BMessage refresh(GV_REFRESH);
	Post(&refresh, files);
	EXPECT_EQ("", FileEditor());

	// Protected rows get no editor.
	OpenInTree(home);
	FileCommand(GV_ASK_RENAME, "Desktop");
	EXPECT_EQ("", FileEditor());
}

TEST_F(FilesCommandsTest, AFolderReadAgainKeepingTheSelectionKeepsTheRowsSelectedTheScrollAndTheRenameWhileTheirEntriesStay)
{
	std::string f = Folder("boot/f");
	for (int i = 0; i < 60; i++)
		File("boot/f/file" + std::to_string(i));
	Start();
	OpenInTree(f);
	std::vector<std::string> rows = FileRows();
	const std::string focused = rows[30];
	const std::string edited = rows[20];
	Locked([&] {
		files->Select(1);
		files->ToggleRow(5);
		files->ToggleRow(30);
		files->ScrollTo(0, 100);
	});
	FileCommand(GV_ASK_RENAME, edited);
	Key("typed");

	// Two rows above the editor's go, one of them selected; one comes.
	ASSERT_EQ(0, unlink((f + "/" + rows[0]).c_str()));
	ASSERT_EQ(0, unlink((f + "/" + rows[1]).c_str()));
	File("boot/f/new");
	BMessage refresh(GV_REFRESH);
	refresh.AddBool(GV_KEEP_SELECTION, true);
	Post(&refresh, files);
	EXPECT_NE(nullptr, FileRow("new"));
	EXPECT_EQ((std::vector<int32>{IndexOfFile(rows[5]), IndexOfFile(focused)}), Selection());
	EXPECT_EQ(IndexOfFile(focused), SelectedIndex());
	EXPECT_EQ(100, Top());
	EXPECT_EQ("typed", FileEditor());
	int32 editedIndex = IndexOfFile(edited);
	EXPECT_LT(editedIndex, 20) << "the editor follows its row up";
	EXPECT_EQ(FilesGeometry::EditorOrigin(editedIndex),
		Locked([&] { return files->renameView->Frame().LeftTop(); }));

	// The editor's own entry gone, the editor goes too.
	ASSERT_EQ(0, unlink((f + "/" + edited).c_str()));
	Post(&refresh, files);
	EXPECT_EQ("", FileEditor());
	EXPECT_EQ(IndexOfFile(focused), SelectedIndex());
}

TEST_F(FilesCommandsTest, MenusAndDragsOfferWhatTheFolderAllowsAndDropsReachTheTreeWithTheirDestination)
{
	std::string f = Folder("boot/f");
	Folder("boot/f/dir");
	File("boot/f/a");
	File("boot/f/b", "kept");
	File("boot/f/c");
	ASSERT_EQ(0, symlink("a", (f + "/ln").c_str()));
	std::string archive = Folder("ro");
	File("ro/kept");
	AddVolume(21, "ro", "Archive", B_FS_IS_PERSISTENT | B_FS_IS_READONLY);
	Start();
	File("boot/home/.local/share/Trash/files/junk");
	OpenInTree(f);

	// A row dropped on a folder row moves into it, and the list is read again.
	SelectFile("b");
	DragAt(FilePoint(IndexOfFile("b")), 0, FilePoint(IndexOfFile("dir")));
	EXPECT_EQ("kept", Contents(f + "/dir/b"));
	EXPECT_FALSE(Exists(f + "/b"));
	EXPECT_EQ(nullptr, FileRow("b"));

	// From here on what the list sends the tree is only logged.
	MessageLog* log = LogTree();
	ASSERT_TRUE(PopUpAt(FilePoint(IndexOfFile("c"))));
	Choose(3);
	EXPECT_TRUE(Exists(trash + "/c"));
	EXPECT_EQ(3u, FileRows().size());
	ASSERT_TRUE(PopUpAt(FilePoint(5)));
	Choose(1);
	std::vector<BMessage> sent = log->Take();
	ASSERT_EQ(1u, sent.size());
	EXPECT_EQ(GV_NEW_FOLDER, sent[0].what);

	// Released where it was pressed: nothing reaches the tree.
	int32 a = IndexOfFile("a");
	SelectFile("a");
	BMessage move = DragAt(FilePoint(a), 0, FilePoint(a));
	EXPECT_EQ(GV_MOVE, move.what);
	EXPECT_FALSE(move.HasData(GV_SOURCE_PATH, B_ANY_TYPE));
	EXPECT_FALSE(move.GetBool(GV_FOLDER, true));
	EXPECT_TRUE(log->Take().empty());

	EXPECT_EQ(GV_COPY, DragAt(FilePoint(a), B_CONTROL_KEY, FilePoint(IndexOfFile("dir"))).what);
	sent = log->Take();
	ASSERT_EQ(1u, sent.size());
	EXPECT_EQ(GV_COPY, sent[0].what);
	EXPECT_EQ(Ref(f + "/a"), RefIn(sent[0], GV_SOURCE_REF));
	EXPECT_EQ(Ref(f + "/dir"), RefIn(sent[0], GV_DESTINATION_REF));
	BPath path;
	ASSERT_EQ(B_OK, sent[0].FindFlat(GV_SOURCE_PATH, &path));
	EXPECT_STREQ((f + "/a").c_str(), path.Path());

	// A link's drag says so; dropped below the rows it goes to the folder
	// shown, without saying it is a link.
	SelectFile("ln");
	BMessage link = DragAt(FilePoint(IndexOfFile("ln")), B_CONTROL_KEY | B_SHIFT_KEY,
		FilePoint(5));
	EXPECT_EQ(GV_LINK, link.what);
	EXPECT_TRUE(link.GetBool(GV_IS_LINK, false));
	sent = log->Take();
	ASSERT_EQ(1u, sent.size());
	EXPECT_EQ(Ref(f), RefIn(sent[0], GV_DESTINATION_REF));
	EXPECT_FALSE(sent[0].HasBool(GV_IS_LINK));

	// The folder shown, dragged from the tree onto its own list: the end
	// of a click, like a row dropped back on itself.
	DragAt(LabelPoint(f), 0, FilePoint(5));
	EXPECT_TRUE(log->Take().empty());

	// In the Trash a row's menu only restores (greyed for an entry the
	// trash has no record of), rows are dragged out as moves and no folder
	// can be made.
	OpenInTree(trash);
	ASSERT_TRUE(PopUpAt(FilePoint(0)));
	EXPECT_EQ("-", MenuItems());
	EXPECT_EQ(GV_MOVE, DragAt(FilePoint(0), 0, FilePoint(0)).what);
	ASSERT_TRUE(PopUpAt(FilePoint(3)));
	Choose(1);
	Key("\x1b");
	EXPECT_TRUE(log->Take().empty());

	// Nothing is moved out of a read-only folder, nor renamed or trashed.
	OpenInTree(archive, 21);
	EXPECT_EQ(GV_COPY, DragAt(FilePoint(0), 0, FilePoint(0)).what);
	ASSERT_TRUE(PopUpAt(FilePoint(0)));
	EXPECT_EQ("+ --", MenuItems());
	ASSERT_TRUE(PopUpAt(FilePoint(3)));
	EXPECT_EQ("-", MenuItems());
}

}
