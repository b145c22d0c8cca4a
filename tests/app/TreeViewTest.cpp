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
};

bool IsInk(rgb_color color)
{
	return color.red < 120 && color.green < 120 && color.blue < 120;
}

}

TEST_F(TreeViewTest, RowsAreDrawnAtTheirPlaces)
{
	Folder("boot/top/mid/low");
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

	Expand(boot + "/top/mid");
	EXPECT_EQ(kBox, Pixel(46, y + 7));
	EXPECT_EQ(kPane, Pixel(48, y + 5));
	// Without subfolders, no box.
	int32 lowRow = IndexOf(boot + "/top/mid/low");
	EXPECT_FALSE(Any(BRect(62, 20 * lowRow + 8, 70, 20 * lowRow + 16), IsInk));
}

TEST_F(TreeViewTest, NamesStartingWithBeAreBlueAndRed)
{
	Folder("boot/Beta");
	Folder("boot/beta");
	Start();
	auto blue = [](rgb_color c) { return c.blue > 150 && c.red < 100 && c.green < 100; };
	auto red = [](rgb_color c) { return c.red > 150 && c.blue < 100 && c.green < 100; };
	float y = TreeGeometry::RowTop(IndexOf(boot + "/Beta"));
	EXPECT_TRUE(Any(BRect(57, y, 64, y + 12), blue));
	EXPECT_TRUE(Any(BRect(61, y, 70, y + 12), red));
	EXPECT_TRUE(Any(BRect(66, y, 85, y + 12), IsInk));
	y = TreeGeometry::RowTop(IndexOf(boot + "/beta"));
	EXPECT_FALSE(Any(BRect(57, y, 85, y + 12), blue));
	EXPECT_FALSE(Any(BRect(57, y, 85, y + 12), red));
}

TEST_F(TreeViewTest, TheSelectedRowIsHighlightedAndShown)
{
	Folder("boot/a");
	Start();
	MessageLog* fileList = LogFileList();
	int32 row = IndexOf(boot + "/a");
	float y = TreeGeometry::RowTop(row);
	// Between the icon (from x 37) and the label (from x 57) of level 1.
	EXPECT_EQ(kPane, Pixel(55, y + 1));

	Locked([&] { tree->Select(row); });
	Idle();
	EXPECT_EQ(kHighlight, Pixel(55, y + 1));
	EXPECT_EQ(kHighlight, Pixel(54, y + 8));
	EXPECT_EQ(kPane, Pixel(5, 8));
	EXPECT_EQ("Varnel  (   " + boot + "/a   )", Title());
	std::vector<BMessage> sent = fileList->Take();
	ASSERT_EQ(1u, sent.size());
	entry_ref shown;
	EXPECT_EQ(B_OK, sent[0].FindRef(GV_PARENT_REF, &shown));
	EXPECT_EQ(Ref(boot + "/a"), shown);
	EXPECT_FALSE(sent[0].GetBool(GV_READ_ONLY, true));
	EXPECT_FALSE(sent[0].GetBool(GV_VOLUME, true));
	EXPECT_EQ(kBootDevice, sent[0].GetInt32(GV_DEVICE, 0));

	// Out of range selects the first row.
	Locked([&] { tree->Select(tree->lastVisible + 1); });
	EXPECT_EQ(Locked([&] { return tree->first; }), Locked([&] { return tree->selected; }));
	Locked([&] { tree->Select(-1); });
	EXPECT_EQ(2u, fileList->Take().size());
}

TEST_F(TreeViewTest, SelectionScrollsTheRowIntoView)
{
	for (int i = 0; i < 40; i++)
		Folder("boot/f" + std::to_string(i));
	Start();
	Locked([&] {
		BRect bounds = tree->Bounds();
		int32 partly = int32((bounds.bottom - 5) / 20);
		tree->Select(partly);
		EXPECT_EQ(20, tree->Bounds().top);
		// Row 35's top would leave the pane below the last row: the scroll
		// stops where the last row shows at the bottom.
		float end = 42 * 20 + 5 - bounds.Height();
		tree->Select(35);
		EXPECT_EQ(BPoint(0, end), tree->Bounds().LeftTop());
		tree->Select(30);
		EXPECT_EQ(end, tree->Bounds().top);
		tree->Select(20);
		EXPECT_EQ(405, tree->Bounds().top);
		tree->Select(0);
		EXPECT_EQ(0, tree->Bounds().top);

		// The vertical bar: 42 rows; the horizontal one follows the labels.
		float min, max;
		tree->verticalBar->GetRange(&min, &max);
		EXPECT_EQ(end, max);
		tree->AdjustScrollBars(100, 105);
		tree->verticalBar->GetRange(&min, &max);
		EXPECT_EQ(740, max);
		EXPECT_FLOAT_EQ(105.0f / 845, tree->verticalBar->Proportion());
		tree->AdjustScrollBars(100, 1000);
		tree->verticalBar->GetRange(&min, &max);
		EXPECT_EQ(0, max);
		EXPECT_GT(tree->widestRow, 40);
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

TEST_F(TreeViewTest, KeysMoveTheSelectionHomeAndEndToggleAndRefresh)
{
	Folder("boot/a/a1");
	Start();
	MessageLog* fileList = LogFileList();
	FolderItem* a = Item(boot + "/a");
	int32 last = Locked([&] { return tree->lastVisible; });
	Key("\x1e");
	EXPECT_EQ(0, Locked([&] { return tree->IndexOf(tree->selected); }));
	for (int32 i = 0; i < last; i++)
		Key("\x1f");
	EXPECT_EQ(last, Locked([&] { return tree->IndexOf(tree->selected); }));
	Key("\x1f");
	EXPECT_EQ(0, Locked([&] { return tree->IndexOf(tree->selected); }));
	Key("\x04");
	EXPECT_EQ(last, Locked([&] { return tree->IndexOf(tree->selected); }));
	Key("\x01");
	EXPECT_EQ(0, Locked([&] { return tree->IndexOf(tree->selected); }));

	Locked([&] { tree->Select(tree->IndexOf(a)); });
	Key("\x1d");
	EXPECT_TRUE(Locked([&] { return a->expanded; }));
	Key("\x1c");
	EXPECT_FALSE(Locked([&] { return a->expanded; }));
	fileList->Take();

	char function[] = { B_FUNCTION_KEY, 0 };
	Key(function, B_F1_KEY);
	EXPECT_TRUE(fileList->Take().empty());
	Key(function, B_F5_KEY);
	std::vector<BMessage> sent = fileList->Take();
	ASSERT_EQ(1u, sent.size());
	EXPECT_FALSE(sent[0].HasRef(GV_PARENT_REF)) << "the same folder is read again";
}

TEST_F(TreeViewTest, ClicksSelectOnLabelsAndToggleOnBoxes)
{
	Folder("boot/a/a1");
	Folder("boot/leaf");
	Start();
	FolderItem* a = Item(boot + "/a");
	float aTop = TreeGeometry::RowTop(IndexOf(boot + "/a"));
	float leafTop = TreeGeometry::RowTop(IndexOf(boot + "/leaf"));

	Click(BPoint(23 + 7, aTop + 7));
	EXPECT_TRUE(Locked([&] { return a->expanded; }));
	EXPECT_EQ(Locked([&] { return tree->first; }), Locked([&] { return tree->selected; }));
	Click(BPoint(23 + 7, aTop + 7));
	EXPECT_FALSE(Locked([&] { return a->expanded; }));
	// Between box and icon, and right of the label: nothing.
	Click(BPoint(23 + 13, aTop + 5));
	Click(BPoint(23 + 34 + Locked([&] { return a->textWidth; }) + 5, aTop + 5));
	EXPECT_EQ(Locked([&] { return tree->first; }), Locked([&] { return tree->selected; }));

	Click(BPoint(23 + 40, leafTop + 5));
	EXPECT_EQ(Item(boot + "/leaf"), Locked([&] { return tree->selected; }));
	EXPECT_EQ("Varnel  (   " + boot + "/leaf   )", Title());

	// A double click on another row selects it, then toggles it.
	Click(BPoint(23 + 40, aTop + 5), B_PRIMARY_MOUSE_BUTTON, 1);
	Click(BPoint(23 + 40, aTop + 5), B_PRIMARY_MOUSE_BUTTON, 2);
	EXPECT_EQ(a, Locked([&] { return tree->selected; }));
	EXPECT_TRUE(Locked([&] { return a->expanded; }));
}

TEST_F(TreeViewTest, BackspaceAltUpAndAltArrowsWalkTheFoldersFromEitherPane)
{
	std::string c = Folder("boot/a/b/c");
	std::string b = boot + "/a/b";
	std::string a = boot + "/a";
	Start();
	OpenInTree(c);
	auto shows = [&](const std::string& path) {
		return Title() == "Varnel  (   " + path + "   )"
			&& Locked([&] { return tree->selected; }) == Item(path);
	};
	auto altKey = [&](const char* key) {
		BPrivate::Headless::SetModifiers(B_COMMAND_KEY);
		Key(key);
		BPrivate::Headless::SetModifiers(0);
	};

	Key("\x08");
	EXPECT_TRUE(shows(b));
	altKey("\x1e");
	EXPECT_TRUE(shows(a));
	altKey("\x1c");
	EXPECT_TRUE(shows(b));
	altKey("\x1c");
	EXPECT_TRUE(shows(c));
	altKey("\x1d");
	EXPECT_TRUE(shows(b));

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
	ASSERT_EQ(0, rmdir(c.c_str()));
	altKey("\x1c");
	EXPECT_TRUE(Locked([&] { return tree->selected == tree->first; }));
	Key("\x08");
	EXPECT_TRUE(Locked([&] { return tree->selected == tree->first; }))
		<< "a volume's root has no parent here";
}
