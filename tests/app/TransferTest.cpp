// Copying, moving and linking by dropping on the tree or through the file
// list: what reaches the disk, the tree's rows, the file list's refreshes,
// the name-clash dialog and alert, the alert that tells why a move or a link
// failed, and every drop that is refused.

#include "support/AppFixture.h"

#include <algorithm>
#include <sys/xattr.h>
#include <unistd.h>

#include <Alert.h>
#include <Button.h>
#include <CheckBox.h>
#include <Directory.h>
#include <Path.h>
#include <Screen.h>
#include <StatusBar.h>
#include <TextView.h>

#include "ops/ClashWindow.h"
#include "panes/GvClipboard.h"
#include "ops/CopyWindow.h"
#include "panes/Look.h"

using namespace AppTest;

namespace {

const char* const kClash = "Sorry, there's already a file or a folder with the same name in "
	"here.\n\nAnd I can't replace it (yet) !";

class TransferTest : public AppFixture {
protected:
	void SetUp() override
	{
		AppFixture::SetUp();
		File("boot/src/A/a");
		File("boot/src/b");
		setxattr((boot + "/src/b").c_str(), "user.note", "kept", 4, 0);
		Folder("boot/dst");
	}

	// A menu or an alert that a drop gone astray left open would keep the
	// program from quitting.
	void TearDown() override
	{
		for (const auto& info : BPrivate::Headless::ListWindows()) {
			if (info.feel == BPrivate::kMenuWindowFeel)
				BPrivate::Headless::PostKey(info.window, "\x1b");
		}
		for (int i = 0; i < 5 && !Alerts().empty(); i++)
			PressEnterInAlert();
		while (Clash() != nullptr)
			Answer("Cancel");
		AppFixture::TearDown();
	}

	// The name-clash dialog shown; NULL when none is.
	GvClashWindow* Clash()
	{
		Idle();
		for (const auto& info : BPrivate::Headless::ListWindows()) {
			if (auto* clash = dynamic_cast<const GvClashWindow*>(info.window))
				return const_cast<GvClashWindow*>(clash);
		}
		return nullptr;
	}

	// The dialog once it shows, waited for up to five seconds; NULL when
	// none came.
	GvClashWindow* ShownClash()
	{
		GvClashWindow* clash = Clash();
		for (int i = 0; i < 50 && clash == nullptr; i++) {
			snooze(100000);
			clash = Clash();
		}
		return clash;
	}

	// What the dialog says, and which of its buttons are enabled.
	std::string ClashText()
	{
		GvClashWindow* clash = ShownClash();
		if (clash == nullptr)
			return "";
		clash->Lock();
		std::string text = static_cast<BTextView*>(clash->FindView("text"))->Text();
		for (const char* label : {"Cancel", "Skip", "Keep both", "Replace"}) {
			BButton* button = static_cast<BButton*>(clash->FindView(label));
			if (button != nullptr)
				text += std::string(" [") + label + (button->IsEnabled() ? "]" : " greyed]");
		}
		clash->Unlock();
		return text;
	}

	// Clicks the dialog's button labelled label, "Apply to all" first when
	// forAll.
	void Answer(const char* label, bool forAll = false)
	{
		GvClashWindow* clash = ShownClash();
		ASSERT_NE(nullptr, clash);
		std::vector<const char*> clicked = {label};
		if (forAll)
			clicked.insert(clicked.begin(), "apply");
		for (const char* name : clicked) {
			clash->Lock();
			BView* view = clash->FindView(name);
			BPoint center = view->ConvertToParent(BPoint(4, view->Bounds().Height() / 2));
			center = view->Parent()->ConvertToParent(center);
			clash->Unlock();
			using BPrivate::Headless::PostMouse;
			ASSERT_EQ(B_OK, PostMouse(clash, B_MOUSE_DOWN, center));
			ASSERT_EQ(B_OK, PostMouse(clash, B_MOUSE_UP, center, 0));
			Idle();
		}
	}

	// A drop of several entries, as the file list forwards it.
	void ForwardSeveral(uint32 code, const std::vector<std::string>& sources,
		const std::string& destination)
	{
		BMessage message = Forwarded(code, sources, destination);
		Post(&message);
	}

	// Drags the row of from, selected first, and drops it at to in the
	// window, with modifiers held.
	void DragRow(const std::string& from, BPoint to, uint32 modifiers)
	{
		Locked([&] { return tree->Select(tree->IndexOf(Item(from))); });
		Idle();
		DragAt(LabelPoint(from), modifiers, to);
	}

	// A drop the file list hands on: with "destination ref" instead of a
	// drop point. Forward posts it at once.
	BMessage Forwarded(uint32 code, const std::vector<std::string>& sources,
		const std::string& destination, bool link = false)
	{
		BMessage message(code);
		for (const std::string& source : sources) {
			entry_ref ref = Ref(source);
			message.AddRef(GV_SOURCE_REF, &ref);
			BPath path(source.c_str());
			if (code != GV_MOVE)
				message.AddFlat(GV_SOURCE_PATH, &path);
			message.AddBool(GV_FOLDER, std::filesystem::is_directory(source));
			// Several entries say for each whether it is a link.
			if (link || sources.size() > 1)
				message.AddBool(GV_IS_LINK, link);
		}
		entry_ref target = Ref(destination);
		message.AddRef(GV_DESTINATION_REF, &target);
		return message;
	}

	BMessage Forwarded(uint32 code, const std::string& source, const std::string& destination,
		bool link = false)
	{
		return Forwarded(code, std::vector<std::string>{source}, destination, link);
	}

	void Forward(uint32 code, const std::string& source, const std::string& destination,
		bool link = false)
	{
		BMessage message = Forwarded(code, source, destination, link);
		Post(&message);
	}

	// How many times the file list was asked to read its folder again since
	// the last call.
	int Refreshes()
	{
		int count = 0;
		for (const BMessage& message : log->Take()) {
			count += message.what == GV_REFRESH
				&& message.CountNames(B_ANY_TYPE) == int32(message.HasBool(GV_KEEP_SELECTION));
		}
		return count;
	}

	// Checks that the one alert shown reads told, and the file list's
	// refreshes before and after it is dismissed.
	void ExpectTold(const std::string& told, int before = 0, int after = 0)
	{
		EXPECT_EQ(std::vector<std::string>{ told }, Alerts());
		EXPECT_EQ(before, Refreshes()) << told;
		PressEnterInAlert();
		EXPECT_EQ(after, Refreshes()) << told;
	}

	static std::string Why(const std::string& name, uint32 code, const std::string& why)
	{
		const char* verb = code == GV_COPY ? "copied" : code == GV_MOVE ? "moved" : "linked";
		return "\"" + name + "\" could not be " + verb + ": " + why + ".";
	}

	MessageLog* log = nullptr;
};

}

TEST_F(TransferTest, DropsOnARowCopyMoveAndLinkWhatTheRowAndTheModifiersAllow)
{
	std::string inside = Folder("disk/inside");
	AddVolume(41, "disk", "Disk", B_FS_IS_PERSISTENT | B_FS_IS_READONLY);
	Folder("boot/other");
	Start();
	log = LogFileList();
	Locked([&] {
		tree->Expand(Item(boot + "/dst"));
		tree->Expand(Item(Folder("disk")));
	});
	DragRow(boot + "/src", LabelPoint(boot + "/dst"), B_CONTROL_KEY);
	EXPECT_EQ("data", Contents(boot + "/dst/src/A/a"));
	EXPECT_TRUE(Exists(boot + "/src/A/a"));
	// The progress window came and went.
	for (const auto& info : BPrivate::Headless::ListWindows())
		EXPECT_EQ(nullptr, dynamic_cast<const CopyWindow*>(info.window));
	EXPECT_EQ(1, Refreshes());
	EXPECT_EQ(IndexOf(boot + "/dst") + 1, IndexOf(boot + "/dst/src"));

	// The same drop again: the name is taken, and Cancel leaves it so.
	DragRow(boot + "/src", LabelPoint(boot + "/dst"), B_CONTROL_KEY);
	Answer("Cancel");
	EXPECT_EQ(1, Refreshes());
	EXPECT_FALSE(Exists(boot + "/dst/src/src"));
	EXPECT_FALSE(Exists(boot + "/dst/src copy 1"));

	std::filesystem::remove_all(boot + "/dst/src");
	DragRow(boot + "/src", LabelPoint(boot + "/dst"), 0);
	EXPECT_TRUE(Exists(boot + "/dst/src/A/a"));
	EXPECT_FALSE(Exists(boot + "/src"));
	EXPECT_EQ(IndexOf(boot + "/dst") + 1, IndexOf(boot + "/dst/src"));
	EXPECT_EQ(1, Refreshes());

	DragRow(boot + "/other", LabelPoint(boot + "/dst"), B_CONTROL_KEY | B_SHIFT_KEY);
	EXPECT_EQ(boot + "/other", LinkTarget(boot + "/dst/other"));
	EXPECT_TRUE(Exists(boot + "/other"));
	EXPECT_EQ(1, Refreshes());
	// A link of that name is there now: Keep both links under a free name.
	DragRow(boot + "/other", LabelPoint(boot + "/dst"), B_CONTROL_KEY | B_SHIFT_KEY);
	Answer("Keep both");
	EXPECT_EQ(boot + "/other", LinkTarget(boot + "/dst/other copy 1"));
	EXPECT_EQ(1, Refreshes());

	// A volume is only linked to; nothing moves off a read-only volume.
	DragRow(boot, LabelPoint(boot + "/dst"), B_CONTROL_KEY);
	EXPECT_EQ(boot, LinkTarget(boot + "/dst/boot"));
	DragRow(inside, LabelPoint(boot + "/dst"), 0);
	EXPECT_TRUE(Exists(boot + "/dst/inside"));
	EXPECT_TRUE(Exists(inside));
	DragRow(inside, LabelPoint(boot + "/dst/src"), B_CONTROL_KEY | B_SHIFT_KEY);
	EXPECT_EQ(inside, LinkTarget(boot + "/dst/src/inside"));

	// Moved onto the Trash row, a folder goes to the trash.
	OpenInTree(trash);
	DragRow(boot + "/other", LabelPoint(trash), 0);
	EXPECT_TRUE(Exists(trash + "/other"));
	EXPECT_TRUE(Exists(home + "/.local/share/Trash/info/other.trashinfo"));
}

TEST_F(TransferTest, ANameTakenAsksToCancelSkipKeepBothOrReplaceEachTimeOrForAll)
{
	std::string x = Folder("boot/x");
	std::string y = Folder("boot/y");
	std::vector<std::string> moved;
	for (const char* name : {"a", "b", "c", "d"}) {
		moved.push_back(File("boot/x/" + std::string(name), "new"));
		File("boot/y/" + std::string(name), "old");
	}
	Start();
	log = LogFileList();

	// Each clash of a move of several is asked: the one skipped stays, the
	// one replaced sends the old one to the trash, the one kept both takes
	// the first free name; Cancel leaves the rest untouched.
	ForwardSeveral(GV_MOVE, moved, y);
	EXPECT_EQ("Sorry, there's already a file or a folder with the same name in here.\n\n\"a\""
		" [Cancel] [Skip] [Keep both] [Replace]", ClashText());
	Answer("Skip");
	Answer("Replace");
	Answer("Keep both");
	Answer("Cancel");
	EXPECT_EQ(nullptr, Clash());
	EXPECT_EQ("new", Contents(x + "/a"));
	EXPECT_EQ("old", Contents(y + "/a"));
	EXPECT_EQ("new", Contents(y + "/b"));
	EXPECT_FALSE(Exists(x + "/b"));
	EXPECT_EQ("old", Contents(trash + "/b"));
	EXPECT_TRUE(Exists(home + "/.local/share/Trash/info/b.trashinfo"));
	EXPECT_EQ("new", Contents(y + "/c copy 1"));
	EXPECT_EQ("old", Contents(y + "/c"));
	EXPECT_EQ("new", Contents(x + "/d"));
	// The operation may not have woken from its question yet when the
	// loopers all look idle.
	int refreshes = 0;
	EXPECT_TRUE(Eventually([&] { return (refreshes += Refreshes()) >= 1; }));
	EXPECT_EQ(1, refreshes);

	// Keep both for all: one question for a copy of several.
	ForwardSeveral(GV_COPY, {x + "/a", x + "/d"}, y);
	Answer("Keep both", true);
	EXPECT_EQ(nullptr, Clash());
	EXPECT_EQ("new", Contents(y + "/a copy 1"));
	EXPECT_EQ("new", Contents(y + "/d copy 1"));
	EXPECT_EQ("new", Contents(x + "/a"));

	// What cannot go to the trash is not offered to replace, and the one
	// copied into its own folder is not either; the entry moved into the
	// folder it is in meets the old alert.
	Folder("boot/z/Desktop");
	Forward(GV_COPY, boot + "/z/Desktop", home);
	EXPECT_NE(std::string::npos, ClashText().find("It cannot be replaced: The Desktop and the "
		"Trash stay where they are. [Cancel] [Keep both] [Replace greyed]"));
	Answer("Keep both");
	EXPECT_TRUE(Exists(home + "/Desktop copy 1"));
	Forward(GV_COPY, x + "/a", x);
	EXPECT_NE(std::string::npos, ClashText().find("It cannot be replaced: It is the item itself."));
	Answer("Keep both");
	EXPECT_EQ("new", Contents(x + "/a copy 1"));
	Forward(GV_MOVE, x + "/a", x);
	EXPECT_EQ(nullptr, Clash());
	EXPECT_EQ(std::vector<std::string>{kClash}, Alerts());
	PressEnterInAlert();
	EXPECT_EQ("new", Contents(x + "/a"));
}

TEST_F(TransferTest, OperationsRunBesideTheWindowInTurnOnAVolumeAndHoldTheirEntries)
{
	std::string x = Folder("boot/x");
	std::string y = Folder("boot/y");
	std::string a = File("boot/x/a", "new");
	File("boot/y/a", "old");
	File("boot/x/b");
	std::string earlier = File("boot/earlier");
	Start();
	BDirectory trashFolder(trash.c_str());
	ASSERT_EQ(B_OK, BEntry(earlier.c_str()).MoveTo(&trashFolder));
	OpenInTree(x);
	auto trashRow = [&](const std::string& name) {
		std::vector<std::string> rows = FileRows();
		BMessage command(GV_DELETE);
		command.AddInt32(GV_FILES_INDEX, int32(std::find(rows.begin(), rows.end(), name)
			- rows.begin()));
		Post(&command, files);
	};

	// A copy waits on its name clash; the window goes on meanwhile, but
	// the entry copied stays where it is.
	Forward(GV_COPY, a, y);
	ASSERT_NE(nullptr, ShownClash());
	trashRow("a");
	EXPECT_EQ(std::vector<std::string>{"\"a\" could not be moved to the trash: It is being "
		"copied."}, Alerts());
	PressEnterInAlert();
	EXPECT_TRUE(Exists(a));

	// Empty Trash writes to the same volume: it waits for its turn, and
	// says so. What is trashed meanwhile is not emptied with the rest.
	ASSERT_EQ(B_OK, window->PostMessage(GV_EMPTY_TRASH));
	Idle();
	std::string waiting;
	for (const auto& info : BPrivate::Headless::ListWindows()) {
		if (auto* progress = dynamic_cast<const CopyWindow*>(info.window)) {
			progress->bar->Window()->Lock();
			waiting = std::string(progress->bar->Label()) + progress->bar->Text();
			progress->bar->Window()->Unlock();
		}
	}
	EXPECT_EQ("Waiting: Trash", waiting);
	trashRow("b");
	EXPECT_TRUE(Exists(trash + "/b"));

	// Quitting asks first; Escape keeps both operations going.
	ASSERT_EQ(B_OK, window->PostMessage(B_QUIT_REQUESTED));
	std::vector<std::string> alerts = Alerts();
	ASSERT_EQ(1u, alerts.size());
	EXPECT_EQ(0u, alerts[0].find("Files are still being copied, moved or deleted."));
	for (const auto& info : BPrivate::Headless::ListWindows()) {
		if (dynamic_cast<const BAlert*>(info.window) != nullptr) {
			ASSERT_EQ(B_OK, BPrivate::Headless::PostKey(info.window, "\x1b"));
		}
	}
	EXPECT_TRUE(Alerts().empty());

	Answer("Keep both");
	EXPECT_EQ("new", Contents(y + "/a copy 1"));
	EXPECT_FALSE(Exists(trash + "/earlier"));
	EXPECT_TRUE(Exists(trash + "/b"));
	EXPECT_FALSE(Locked([&] { return window->IsHidden(); }));
}

TEST_F(TransferTest, DropsThatCannotGoOrFailSayWhyButOneBackOnTheDraggedRowIsSilent)
{
	File("boot/file");
	File("boot/gone/c");
	AddVolume(31, "disk", "Disk", B_FS_IS_PERSISTENT);
	Start();
	log = LogFileList();
	OpenInTree(trash);
	Locked([&] { return tree->Expand(Item(boot + "/src")); });
	std::string before = Contents(boot + "/src/b");
	BPoint below = LabelPoint(boot);
	below.y += 20 * Rows().size() + 10;

	for (uint32 modifiers : { 0u, uint32(B_CONTROL_KEY), uint32(B_CONTROL_KEY | B_SHIFT_KEY) })
		DragRow(boot + "/src", LabelPoint(boot + "/src"), modifiers);
	EXPECT_TRUE(Alerts().empty());
	EXPECT_EQ(0, Refreshes());

	std::string info = home + "/.local/share/Trash/info";
	const std::string inside = "It cannot go inside itself";
	const std::tuple<uint32, BPoint, std::string, int> dragged[] = {
		{ B_CONTROL_KEY, LabelPoint(trash), "Only moves go into the Trash", 0 },
		{ B_CONTROL_KEY | B_SHIFT_KEY, LabelPoint(trash), "Only moves go into the Trash", 0 },
		{ B_CONTROL_KEY, below, "It was not dropped on a folder", 0 },
		{ 0, LabelPoint(info), "The Trash keeps its own records there", 0 },
		{ 0, LabelPoint(boot + "/src/A"), inside, 1 } };
	for (const auto& [modifiers, point, why, after] : dragged) {
		DragRow(boot + "/src", point, modifiers);
		ExpectTold(Why("src", modifiers == 0 ? GV_MOVE : modifiers == B_CONTROL_KEY ? GV_COPY
			: GV_LINK, why), 0, after);
	}

	// Nothing goes into the trash's own folders, the Desktop, the Trash,
	// the folders that hold them and the trash's own stay put; nothing goes
	// into itself or on a file.
	std::string b = boot + "/src/b";
	const std::tuple<uint32, std::string, std::string, std::string, int> forwarded[] = {
		{ GV_COPY, b, info, "The Trash keeps its own records there", 0 },
		{ GV_MOVE, b, info, "The Trash keeps its own records there", 0 },
		{ GV_LINK, b, info, "The Trash keeps its own records there", 0 },
		{ GV_MOVE, desktop, boot + "/dst", "The Desktop and the Trash stay where they are", 0 },
		{ GV_MOVE, trash, boot + "/dst", "The Desktop and the Trash stay where they are", 0 },
		{ GV_MOVE, info, boot + "/dst", "It belongs to the Trash", 0 },
		{ GV_COPY, home, boot + "/dst", "It holds the Desktop or the Trash", 0 },
		{ GV_COPY, boot + "/src", boot + "/src", inside, 1 },
		{ GV_COPY, boot + "/src", boot + "/src/A", inside, 1 },
		{ GV_COPY, b, boot + "/file", "It was dropped on a file, not on a folder", 0 },
		{ GV_MOVE, b, boot + "/file", "It was dropped on a file, not on a folder", 0 },
		{ GV_LINK, b, boot + "/file", "It was dropped on a file, not on a folder", 0 } };
	for (const auto& [code, source, destination, why, after] : forwarded) {
		Forward(code, source, destination);
		ExpectTold(Why(Ref(source).name, code, why), 0, after);
	}
	EXPECT_TRUE(std::filesystem::is_empty(trash));
	EXPECT_TRUE(std::filesystem::is_empty(info));
	EXPECT_TRUE(std::filesystem::is_empty(boot + "/dst"));
	EXPECT_FALSE(Exists(boot + "/src/src"));
	EXPECT_FALSE(Exists(boot + "/src/A/src"));
	EXPECT_EQ(before, Contents(b));

	// A link is told after the file list was read again. The system's own
	// folder refuses everyone, root too; why depends on how it is mounted.
	Forward(GV_LINK, boot + "/src/A", "/sys");
	EXPECT_EQ(1, Refreshes());
	std::vector<std::string> alerts = Alerts();
	ASSERT_EQ(1u, alerts.size());
	EXPECT_EQ(0u, alerts[0].rfind("\"A\" could not be linked: ", 0)) << alerts[0];
	PressEnterInAlert();

	// Gone by itself, or with its folder, when the drop comes: then there
	// is nothing to read again.
	BMessage removed = Forwarded(GV_MOVE, b, boot + "/dst");
	BMessage orphan = Forwarded(GV_MOVE, boot + "/gone/c", boot + "/dst");
	std::filesystem::remove(b);
	std::filesystem::remove_all(boot + "/gone");
	Post(&removed);
	ExpectTold(Why("b", GV_MOVE, "It is no longer there"), 0, 1);
	Post(&orphan);
	ExpectTold(Why("c", GV_MOVE, "It is no longer there"));
	std::filesystem::remove(boot + "/dst");
	DragRow(boot + "/src", LabelPoint(boot + "/dst"), B_CONTROL_KEY);
	ExpectTold(Why("src", GV_COPY, "The folder it was dropped on is no longer there"));
}

// To another volume a move copies, and the original goes only once all of
// it was copied: a pipe left out of the copy keeps the whole original.
// Several entries dropped at once go one by one; the Trash takes none.
TEST_F(TransferTest, AMoveToAnotherVolumeRemovesTheOriginalOnlyOnceAllOfItIsCopied)
{
	std::string disk = Folder("disk");
	AddVolume(31, "disk", "Disk", B_FS_IS_PERSISTENT);
	File("boot/tree/sub/deep", "deep");
	ASSERT_EQ(0, symlink("sub/deep", (boot + "/tree/ln").c_str()));
	File("boot/single", "one");
	ASSERT_EQ(0, symlink("single", (boot + "/ln").c_str()));
	File("boot/piped/kept", "kept");
	ASSERT_EQ(0, mkfifo((boot + "/piped/fifo").c_str(), 0600));
	Start();
	log = LogFileList();

	// Three entries in one drop: the file list is read again once for the
	// drop, and once as the tree hears of the folder that moved.
	BMessage three = Forwarded(GV_MOVE, boot + "/tree", disk);
	for (const char* name : {"single", "ln"}) {
		entry_ref ref = Ref(boot + "/" + name);
		three.AddRef(GV_SOURCE_REF, &ref);
		three.AddBool(GV_FOLDER, false);
	}
	Post(&three);
	EXPECT_TRUE(Alerts().empty());
	EXPECT_EQ(2, Refreshes());
	EXPECT_EQ("deep", Contents(disk + "/tree/sub/deep"));
	EXPECT_EQ("deep", Contents(disk + "/tree/ln"));
	EXPECT_EQ("one", Contents(disk + "/single"));
	EXPECT_EQ("single", LinkTarget(disk + "/ln"));
	for (const char* name : {"tree", "single", "ln"})
		EXPECT_FALSE(Exists(boot + "/" + name)) << name;

	Forward(GV_MOVE, boot + "/piped", disk);
	std::vector<std::string> told = Alerts();
	ASSERT_EQ(1u, told.size());
	EXPECT_EQ(0u, told[0].rfind("\"piped\" was not moved: it is still in " + boot
		+ ", and the part copied is in " + disk + ".", 0)) << told[0];
	PressEnterInAlert();
	EXPECT_EQ("kept", Contents(boot + "/piped/kept"));
	EXPECT_EQ("kept", Contents(disk + "/piped/kept"));

	// The Trash takes only what it can keep a record of: entries of its
	// own volume.
	Refreshes();
	Forward(GV_MOVE, disk + "/single", trash);
	ExpectTold(Why("single", GV_MOVE, "It is on another volume"), 0, 1);
	EXPECT_EQ("one", Contents(disk + "/single"));

	// A drop of several that cannot go anywhere names each.
	BMessage two = Forwarded(GV_MOVE, disk + "/single", home + "/.local/share/Trash/info");
	entry_ref ln = Ref(disk + "/ln");
	two.AddRef(GV_SOURCE_REF, &ln);
	Post(&two);
	ExpectTold("2 items could not be moved:\n\"single\": The Trash keeps its own records there"
		"\n\"ln\": The Trash keeps its own records there");
}

TEST_F(TransferTest, ADragOutlinesOnlyTheFoldersThatWouldTakeItsDrop)
{
	Start();
	OpenInTree(trash);
	Locked([&] { return tree->Expand(Item(boot + "/src")); });
	auto outlined = [&](GvTargetView* pane, int32 row) {
		BRect frame = Locked([&] { return pane->DropFrame(row); });
		rgb_color pixel = PixelOf(pane, BPoint(frame.left, frame.top + 8));
		return pixel.red == GV_FOCUS.red && pixel.green == GV_FOCUS.green
			&& pixel.blue == GV_FOCUS.blue;
	};
	auto outlinedInTree = [&](const std::string& folder, uint32 modifiers) {
		bool seen = false;
		DragAt(LabelPoint(boot + "/src"), modifiers, LabelPoint(folder),
			[&] { seen = outlined(tree, IndexOf(folder)); });
		return seen;
	};
	// In the tree: any folder but the one dragged and those inside it (a
	// link may go there), the Trash for a move only.
	OpenInTree(boot + "/src");
	EXPECT_TRUE(outlinedInTree(boot + "/dst", 0));
	EXPECT_FALSE(outlinedInTree(boot + "/src/A", 0));
	EXPECT_TRUE(outlinedInTree(boot + "/src/A", B_CONTROL_KEY | B_SHIFT_KEY));
	EXPECT_FALSE(outlinedInTree(trash, B_CONTROL_KEY));
	EXPECT_TRUE(outlinedInTree(trash, 0));

	// In the list, folder rows only; none is left outlined once it ends.
	int32 folderRow = Locked([&] { return files->IndexOf(FileRow("A")); });
	int32 fileRow = Locked([&] { return files->IndexOf(FileRow("b")); });
	Locked([&] { return files->Select(fileRow); });
	bool seen = false;
	DragAt(FilePoint(fileRow), 0, FilePoint(folderRow),
		[&] { seen = outlined(files, folderRow); });
	EXPECT_TRUE(seen);
	EXPECT_FALSE(outlined(files, folderRow));
	EXPECT_TRUE(Alerts().empty());
	EXPECT_TRUE(Exists(boot + "/src/b"));
}

TEST_F(TransferTest, AnotherProgramsDragIsOutlinedAndCarriedOutAsItProposesWithAddressesOfOtherThingsRefused)
{
	std::string odd = File("boot/other/odd name 100%\n\xff");
	std::string plain = File("boot/other/plain.txt");
	Start();
	OpenInTree(boot + "/src");
	auto drag = [](int32 action, const std::string& uris) {
		BMessage message(B_MIME_DATA);
		message.AddData("text/uri-list", B_MIME_TYPE, uris.data(), uris.size());
		message.AddInt32("be:actions", action);
		return message;
	};
	auto screen = [&](BPoint inWindow) {
		return Locked([&] { return window->ConvertToScreen(inWindow); });
	};

	// A move onto the list's folder row: outlined while over it, then
	// carried out; what names no local file is told.
	int32 folderRow = Locked([&] { return files->IndexOf(FileRow("A")); });
	BPoint row = screen(FilePoint(folderRow));
	BMessage move = drag(B_MOVE_TARGET,
		"http://example.org/x\r\n" + GvClipboard::FileUri(odd) + "\r\n");
	EXPECT_TRUE(BPrivate::ForeignDragMoved(row, move));
	Idle();
	EXPECT_EQ(folderRow, Locked([&] { return files->dropRow; }));
	EXPECT_TRUE(BPrivate::ForeignDragDropped(row, move));
	EXPECT_EQ(std::vector<std::string>{"\"http://example.org/x\" could not be moved: Only local "
		"files can be dropped."}, Alerts());
	PressEnterInAlert();
	Idle();
	EXPECT_TRUE(Exists(boot + "/src/A/odd name 100%\n\xff"));
	EXPECT_FALSE(Exists(odd));
	EXPECT_EQ(-1, Locked([&] { return files->dropRow; }));

	// A link onto the tree's selected folder, where the tree's own drags
	// begin and are not taken.
	BMessage link = drag(B_LINK_TARGET, GvClipboard::FileUri(plain));
	EXPECT_TRUE(BPrivate::ForeignDragDropped(screen(LabelPoint(boot + "/src")), link));
	Idle();
	EXPECT_EQ(plain, LinkTarget(boot + "/src/plain.txt"));
	EXPECT_TRUE(Alerts().empty());
}

TEST_F(TransferTest, FilesAndLinksForwardedByTheFileList)
{
	Folder("boot/elsewhere");
	ASSERT_EQ(0, symlink((boot + "/src/b").c_str(), (boot + "/src/to b").c_str()));
	Start();
	log = LogFileList();

	Forward(GV_COPY, boot + "/src/b", boot + "/dst");
	EXPECT_EQ("data", Contents(boot + "/dst/b"));
	char note[8] = {};
	EXPECT_EQ(4, getxattr((boot + "/dst/b").c_str(), "user.note", note, sizeof(note)));
	EXPECT_STREQ("kept", note);
	EXPECT_EQ(1, Refreshes());

	// A link row's drag dropped on the tree carries "link" and is linked
	// to; handed on by the file list, it copies its target's data.
	Forward(GV_COPY, boot + "/src/to b", boot + "/dst", true);
	EXPECT_EQ(boot + "/src/to b", LinkTarget(boot + "/dst/to b"));
	Forward(GV_COPY, boot + "/src/to b", boot + "/elsewhere");
	EXPECT_EQ("", LinkTarget(boot + "/elsewhere/to b"));
	EXPECT_EQ("data", Contents(boot + "/elsewhere/to b"));
	EXPECT_EQ(2, Refreshes());

	// A file that cannot be read as one leaves nothing behind, and says so;
	// so does a folder copied without the pipe, or the link that leads
	// nowhere, inside it.
	ASSERT_EQ(0, mkfifo((boot + "/src/pipe").c_str(), 0600));
	Forward(GV_COPY, boot + "/src/pipe", boot + "/dst");
	EXPECT_FALSE(Exists(boot + "/dst/pipe"));
	ExpectTold("\"pipe\" could not be copied: It is not a file, a folder or a link.", 0, 1);
	const std::string leftOut = "1 item was left out: links that lead nowhere, pipes, sockets "
		"and devices are not copied.";
	Forward(GV_COPY, boot + "/src", boot + "/elsewhere");
	EXPECT_EQ("data", Contents(boot + "/elsewhere/src/A/a"));
	ExpectTold(leftOut, 0, 1);
	Folder("boot/links");
	ASSERT_EQ(0, symlink("nowhere", (boot + "/links/to nowhere").c_str()));
	Forward(GV_COPY, boot + "/links", boot + "/elsewhere");
	EXPECT_TRUE(Exists(boot + "/elsewhere/links"));
	EXPECT_FALSE(Exists(boot + "/elsewhere/links/to nowhere"));
	ExpectTold(leftOut, 0, 1);
}

TEST_F(TransferTest, TheProgressWindowIsAQuarterIntoTheTreeWhereverItIsScrolledAndOnTheScreen)
{
	for (int i = 0; i < 40; i++)
		Folder("boot/many/" + std::to_string(i));
	Start();
	OpenInTree(boot + "/many/39");
	auto frameAndCorner = [&] {
		return Locked([&] {
			BRect bounds = window->Bounds();
			BPoint corner = tree->ConvertToScreen(tree->Bounds().LeftTop())
				+ BPoint(0.25f * bounds.Width(), 0.25f * bounds.Height());
			return std::make_pair(CopyWindow::FrameIn(window, tree, 300), corner);
		});
	};
	Locked([&] { tree->ScrollTo(0, 0); return 0; });
	auto [frame, corner] = frameAndCorner();
	EXPECT_EQ(BRect(0, 0, 300, 60).OffsetToCopy(corner), frame);
	ASSERT_GT(Locked([&] { tree->ScrollTo(0, 400); return tree->Bounds().top; }), 0);
	EXPECT_EQ(frame, frameAndCorner().first);

	// A main window reaching past the screen's corner.
	BRect screen = BScreen(window).Frame();
	Locked([&] { window->MoveTo(screen.right - 100, screen.bottom - 40); return 0; });
	CopyWindow* progress = new CopyWindow(frameAndCorner().first);
	progress->Show();
	Idle();
	ASSERT_TRUE(progress->Lock());
	frame = progress->Frame();
	progress->Quit();
	EXPECT_TRUE(screen.Contains(frame)) << frame.left << "," << frame.top;
}

TEST_F(TransferTest, AFolderMovedFromTheListIsRedrawnAtItsNewPlaceAndStillShown)
{
	for (const char* name : { "x1", "x2", "x3", "x4" })
		Folder(std::string("boot/") + name);
	Start();
	// The first and the last of the folders that may move, rows between them.
	std::vector<std::string> folders;
	for (const char* name : { "src", "dst", "x1", "x2", "x3", "x4" })
		folders.push_back(boot + "/" + name);
	std::sort(folders.begin(), folders.end(), [&](const std::string& a, const std::string& b) {
		return IndexOf(a) < IndexOf(b);
	});
	std::string moved = folders.front();
	std::string name = moved.substr(boot.size() + 1);
	std::string target = folders.back() + "/" + name;

	Forward(GV_MOVE, moved, folders.back());
	ASSERT_TRUE(Exists(target));
	EXPECT_TRUE(DrawnAsAWhole(tree));

	// The folder shown moved goes on being shown, at its new place.
	OpenInTree(target);
	Forward(GV_MOVE, target, folders[1]);
	target = folders[1] + "/" + name;
	ASSERT_TRUE(Exists(target));
	EXPECT_EQ(Item(target), Locked([&] { return tree->selected; }));
	EXPECT_EQ(Ref(target), Locked([&] { return files->folderRef; }));
	EXPECT_EQ("Varnel  (   " + target + "   )", Title());
}

TEST_F(TransferTest, TheTrashShowsWhereEntriesCameFromAndRestoresThemAskingWhenTheNameIsTaken)
{
	std::string docs = Folder("boot/docs");
	File("boot/docs/a.txt", "first");
	File("boot/docs/sub/inner", "in");
	File("boot/home/.local/share/Trash/files/a.txt", "already there");
	Start();
	OpenInTree(docs);
	Locked([&] {
		files->SelectAll();
		files->MakeFocus(true);
	});
	Key("\x7f");
	ASSERT_EQ(0, rmdir(docs.c_str())) << "only the trash holds what it held";

	// The rows say what the entries were called and where they were.
	OpenInTree(trash);
	FileItem* first = FileRow("a.txt copy 1");
	ASSERT_NE(nullptr, first);
	ASSERT_NE(nullptr, first->trashed);
	EXPECT_EQ("a.txt", first->trashed->name);
	EXPECT_EQ("from " + docs + ", ", first->trashed->from.substr(0, docs.size() + 7));
	EXPECT_EQ(nullptr, FileRow("a.txt")->trashed) << "no record";

	// The folder goes back, its parent made again, its record gone.
	Locked([&] { files->Select(files->IndexOf(FileRow("sub"))); });
	BMessage restore(GV_RESTORE);
	Post(&restore, window);
	EXPECT_EQ("in", Contents(docs + "/sub/inner"));
	EXPECT_FALSE(Exists(home + "/.local/share/Trash/info/sub.trashinfo"));
	EXPECT_EQ(nullptr, FileRow("sub"));

	// A name taken there is asked about; the trash's own name never shows.
	File("boot/docs/a.txt", "taken");
	Locked([&] { files->Select(files->IndexOf(FileRow("a.txt copy 1"))); });
	Post(&restore, window);
	EXPECT_NE(std::string::npos, ClashText().find("\"a.txt\" [Cancel] [Keep both] [Replace]"));
	Answer("Keep both");
	EXPECT_EQ("taken", Contents(docs + "/a.txt"));
	EXPECT_EQ("first", Contents(docs + "/a.txt copy 1"));
	EXPECT_EQ(std::vector<std::string>{ "a.txt" }, FileRows());
	EXPECT_TRUE(Alerts().empty());

	// Dragged out onto a folder, an entry takes back the name the trash
	// numbered, and its record goes; undone, it is back in the trash.
	OpenInTree(docs);
	Locked([&] {
		files->Select(files->IndexOf(FileRow("a.txt")));
		files->MakeFocus(true);
	});
	Key("\x7f");
	OpenInTree(trash);
	DragAt(FilePoint(IndexOfFile("a.txt copy 1")), 0, LabelPoint(boot + "/dst"));
	EXPECT_EQ("taken", Contents(boot + "/dst/a.txt"));
	EXPECT_FALSE(Exists(home + "/.local/share/Trash/info/a.txt copy 1.trashinfo"));
	BMessage undo(GV_UNDO);
	Post(&undo, window);
	EXPECT_EQ("taken", Contents(trash + "/a.txt copy 1"));

	// A copy out takes that name too, asked about when it is taken.
	File("boot/dst/a.txt", "old");
	Forward(GV_COPY, trash + "/a.txt copy 1", boot + "/dst");
	EXPECT_NE(std::string::npos, ClashText().find("\"a.txt\" [Cancel] [Keep both] [Replace]"));
	Answer("Replace");
	EXPECT_EQ("taken", Contents(boot + "/dst/a.txt"));
	EXPECT_TRUE(Alerts().empty());

	// A record that names no entry leaves the trash's name.
	File("boot/home/.local/share/Trash/files/odd", "odd");
	File("boot/home/.local/share/Trash/info/odd.trashinfo",
		"[Trash Info]\nPath=/tmp/..\nDeletionDate=2026-01-02T03:04:05\n");
	Forward(GV_COPY, trash + "/odd", boot + "/dst");
	EXPECT_EQ("odd", Contents(boot + "/dst/odd"));
}
