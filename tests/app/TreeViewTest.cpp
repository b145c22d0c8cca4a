// What the tree draws, how it scrolls, and its answers to keys and clicks.

#include "support/AppFixture.h"

#include <ScrollBar.h>

#include <unistd.h>

#include "panes/Commands.h"
#include "panes/GvRenView.h"

using namespace AppTest;

namespace {

const rgb_color kPane = { 205, 205, 205, 255 };
const rgb_color kBox = { 80, 80, 80, 255 };
const rgb_color kHighlight = { 150, 150, 150, 255 };

class TreeViewTest : public AppFixture {
protected:
	rgb_color Pixel(float x, float y) { return PixelOf(tree, BPoint(x, y)); }

	// Whether some pixel of the rectangle satisfies test.
	template<typename Test>
	bool Any(BRect area, Test test)
	{
		for (float y = area.top; y <= area.bottom; y++) {
			for (float x = area.left; x <= area.right; x++) {
				if (test(Pixel(x, y)))
					return true;
			}
		}
		return false;
	}

	void Expand(const std::string& path)
	{
		Locked([&] { tree->Expand_Collapse(Item(path)); });
		Idle();
	}

	FolderItem* Selected() { return Locked([&] { return tree->selected; }); }
	FolderItem* First() { return Locked([&] { return tree->first; }); }
};

bool IsInk(rgb_color color)
{
	return color.red < 120 && color.green < 120 && color.blue < 120;
}

}

TEST_F(TreeViewTest, RowsAreDrawnAtTheirPlacesAndNamesStartingWithBeInBlueAndRed)
{
	Folder("boot/top/mid/low");
	Folder("boot/Beta");
	Folder("boot/beta");
	Start();
	Expand(boot + "/top");
	int32 row = IndexOf(boot + "/top/mid");
	ASSERT_GT(row, 0);
	float y = TreeGeometry::RowTop(row);

	// Level 2: origin 41, box 44 to 52, a plus while collapsed.
	EXPECT_EQ(kBox, Pixel(44, y + 3));
	EXPECT_EQ(kBox, Pixel(52, y + 11));
	EXPECT_EQ(kPane, Pixel(45, y + 4));
	EXPECT_EQ(kBox, Pixel(46, y + 7));
	EXPECT_EQ(kBox, Pixel(48, y + 5));
	EXPECT_FALSE(Any(BRect(41, y, 43, y + 15), IsInk));
	EXPECT_FALSE(Any(BRect(53, y, 54, y + 15), [](rgb_color c) { return c != kPane; }));
	EXPECT_TRUE(Any(BRect(55, y, 70, y + 15), [](rgb_color c) { return c != kPane; }));
	// The label rests on its baseline at y + 11 from x 75 on.
	EXPECT_FALSE(Any(BRect(71, y, 74, y + 15), IsInk));
	EXPECT_TRUE(Any(BRect(75, y + 11, 80, y + 11), IsInk));
	EXPECT_FALSE(Any(BRect(75, y + 12, 100, y + 15), IsInk));

	// Expanded, a minus; without subfolders, no box.
	Expand(boot + "/top/mid");
	EXPECT_EQ(kBox, Pixel(46, y + 7));
	EXPECT_EQ(kPane, Pixel(48, y + 5));
	int32 lowRow = IndexOf(boot + "/top/mid/low");
	EXPECT_FALSE(Any(BRect(62, 20 * lowRow + 8, 70, 20 * lowRow + 16), IsInk));

	auto blue = [](rgb_color c) { return c.blue > 150 && c.red < 100 && c.green < 100; };
	auto red = [](rgb_color c) { return c.red > 150 && c.blue < 100 && c.green < 100; };
	y = TreeGeometry::RowTop(IndexOf(boot + "/Beta"));
	EXPECT_TRUE(Any(BRect(57, y, 64, y + 12), blue));
	EXPECT_TRUE(Any(BRect(61, y, 70, y + 12), red));
	EXPECT_TRUE(Any(BRect(66, y, 85, y + 12), IsInk));
	y = TreeGeometry::RowTop(IndexOf(boot + "/beta"));
	EXPECT_FALSE(Any(BRect(57, y, 85, y + 12), [&](rgb_color c) { return blue(c) || red(c); }));
}

TEST_F(TreeViewTest, ClicksToggleOnBoxesAndSelectOnLabelsWhichIsHighlightedAndTold)
{
	Folder("boot/a/a1");
	Folder("boot/leaf");
	Start();
	MessageLog* fileList = LogFileList();
	FolderItem* a = Item(boot + "/a");
	float aTop = TreeGeometry::RowTop(IndexOf(boot + "/a"));
	float leafTop = TreeGeometry::RowTop(IndexOf(boot + "/leaf"));

	Click(BPoint(23 + 7, aTop + 7));
	EXPECT_TRUE(Locked([&] { return a->expanded; }));
	Click(BPoint(23 + 7, aTop + 7));
	EXPECT_FALSE(Locked([&] { return a->expanded; }));
	// Between box and icon, and right of the label: nothing.
	Click(BPoint(23 + 13, aTop + 5));
	Click(BPoint(23 + 34 + Locked([&] { return a->textWidth; }) + 5, aTop + 5));
	EXPECT_EQ(First(), Selected());
	// Between the icon (from x 37) and the label (from x 57) of level 1.
	EXPECT_EQ(kPane, Pixel(55, leafTop + 1));
	fileList->Take();

	Click(BPoint(23 + 40, leafTop + 5));
	EXPECT_EQ(Item(boot + "/leaf"), Selected());
	EXPECT_EQ("Varnel  (   " + boot + "/leaf   )", Title());
	EXPECT_EQ(kHighlight, Pixel(55, leafTop + 1));
	EXPECT_EQ(kHighlight, Pixel(54, leafTop + 8));
	EXPECT_EQ(kPane, Pixel(5, 8));
	std::vector<BMessage> sent = fileList->Take();
	ASSERT_EQ(1u, sent.size());
	entry_ref shown;
	EXPECT_EQ(B_OK, sent[0].FindRef(GV_PARENT_REF, &shown));
	EXPECT_EQ(Ref(boot + "/leaf"), shown);
	EXPECT_FALSE(sent[0].GetBool(GV_READ_ONLY, true));
	EXPECT_FALSE(sent[0].GetBool(GV_VOLUME, true));
	EXPECT_EQ(kBootDevice, sent[0].GetInt32(GV_DEVICE, 0));

	// A double click on another row selects it, then toggles it.
	Click(BPoint(23 + 40, aTop + 5), B_PRIMARY_MOUSE_BUTTON, 1);
	Click(BPoint(23 + 40, aTop + 5), B_PRIMARY_MOUSE_BUTTON, 2);
	EXPECT_EQ(a, Selected());
	EXPECT_TRUE(Locked([&] { return a->expanded; }));
}

TEST_F(TreeViewTest, SelectionScrollsTheRowIntoViewWithinTheBarsRange)
{
	for (int i = 0; i < 40; i++)
		Folder("boot/f" + std::to_string(i));
	Start();
	Locked([&] {
		BRect bounds = tree->Bounds();
		// Row 35's top would leave the pane below the last row: the scroll
		// stops where the last row shows at the bottom.
		float end = 42 * 20 + 5 - bounds.Height();
		const std::pair<int32, float> scrolls[] = { { int32((bounds.bottom - 5) / 20), 20 },
			{ 35, end }, { 30, end }, { 20, 405 }, { 0, 0 } };
		for (const auto& [row, top] : scrolls) {
			tree->Select(row);
			EXPECT_EQ(BPoint(0, top), tree->Bounds().LeftTop()) << row;
		}

		// The vertical bar reaches the last of the 42 rows.
		float min, max;
		tree->verticalBar->GetRange(&min, &max);
		EXPECT_EQ(end, max);
	});
}

TEST_F(TreeViewTest, AFolderFortyLevelsDownIsSelectedInSightAndHomeScrollsBack)
{
	std::string deep = "boot";
	for (int i = 0; i < 40; i++)
		deep += "/level" + std::to_string(i);
	Start(Folder(deep));
	BPoint label = Locked([&] {
		FolderItem* item = tree->selected;
		EXPECT_EQ(Item(Folder(deep)), item);
		float left = 18 * item->level + 5 + GV_TREE_BOX + GV_TREE_ICON;
		float right = left + item->textWidth;
		BRect bounds = tree->Bounds();
		EXPECT_LE(bounds.left, left - GV_TREE_ICON);
		EXPECT_GE(bounds.right, right);
		float minimum, maximum;
		tree->horizontalBar->GetRange(&minimum, &maximum);
		EXPECT_EQ(right + 5 - bounds.Width(), maximum) << "the bar reaches the widest row";
		return BPoint(left, TreeGeometry::RowTop(tree->IndexOf(item)) + 2);
	});
	EXPECT_EQ(kHighlight, Pixel(label.x - 2, label.y));

	Key("\x01");
	EXPECT_EQ(BPoint(0, 0), Locked([&] { return tree->Bounds().LeftTop(); }));
}

TEST_F(TreeViewTest, KeysWalkTheFoldersFromEitherPaneMoveTheSelectionToggleAndRefresh)
{
	std::string c = Folder("boot/a/b/c");
	std::string b = boot + "/a/b";
	std::string a = boot + "/a";
	Start();
	MessageLog* fileList = LogFileList();
	OpenInTree(c);
	auto shows = [&](const std::string& path) {
		return Title() == "Varnel  (   " + path + "   )" && Selected() == Item(path);
	};
	auto altKey = [&](const char* key) {
		BPrivate::Headless::SetModifiers(B_COMMAND_KEY);
		Key(key);
		BPrivate::Headless::SetModifiers(0);
	};

	// Backspace and Alt Up go to the folder that holds the one shown; Alt
	// Left and Right go back and forth through the folders shown.
	Key("\x08");
	EXPECT_TRUE(shows(b));
	const std::pair<const char*, std::string> walks[] = { { "\x1e", a }, { "\x1c", b },
		{ "\x1c", c }, { "\x1d", b } };
	for (const auto& [key, shown] : walks) {
		altKey(key);
		EXPECT_TRUE(shows(shown)) << shown;
	}

	// From the list, which keeps the focus; a folder shown anew drops
	// those ahead, and a folder gone is skipped.
	Locked([&] { files->MakeFocus(true); });
	Key("\x08");
	EXPECT_TRUE(shows(a));
	EXPECT_TRUE(Locked([&] { return files->IsFocus(); }));
	altKey("\x1d");
	EXPECT_TRUE(shows(a));
	altKey("\x1c");
	EXPECT_TRUE(shows(b));
	int32 rows = Locked([&] { return tree->lastVisible; });
	ASSERT_EQ(0, rmdir(c.c_str()));
	EXPECT_TRUE(Eventually([&] { return Locked([&] { return tree->lastVisible; }) == rows - 1; }))
		<< "the tree hears of it by itself";
	altKey("\x1c");
	EXPECT_EQ(First(), Selected());
	Key("\x08");
	EXPECT_EQ(First(), Selected()) << "a volume's root has no parent here";

	// In the tree, Down goes round the rows, Home and End to either end;
	// Right and Left open and close the row.
	Locked([&] { tree->MakeFocus(true); });
	int32 last = Locked([&] { return tree->lastVisible; });
	auto selectedAfter = [&](const char* key) {
		Key(key);
		return Locked([&] { return tree->IndexOf(tree->selected); });
	};
	EXPECT_EQ(0, selectedAfter("\x1e"));
	for (int32 i = 1; i < last; i++)
		Key("\x1f");
	EXPECT_EQ(last, selectedAfter("\x1f"));
	EXPECT_EQ(0, selectedAfter("\x1f"));
	EXPECT_EQ(last, selectedAfter("\x04"));
	EXPECT_EQ(0, selectedAfter("\x01"));

	Locked([&] { tree->Select(tree->IndexOf(Item(a))); });
	Key("\x1d");
	EXPECT_TRUE(Locked([&] { return Item(a)->expanded; }));
	Key("\x1c");
	EXPECT_FALSE(Locked([&] { return Item(a)->expanded; }));
	fileList->Take();

	char function[] = { B_FUNCTION_KEY, 0 };
	Key(function, B_F1_KEY);
	EXPECT_TRUE(fileList->Take().empty());
	Key(function, B_F5_KEY);
	std::vector<BMessage> sent = fileList->Take();
	ASSERT_EQ(1u, sent.size());
	EXPECT_FALSE(sent[0].HasRef(GV_PARENT_REF)) << "the same folder is read again";
}
