// Emptying the trash: what goes, in what order, what stays, and the bar.

#include "support/AppFixture.h"

#include <algorithm>
#include <functional>

#include <Directory.h>
#include <Font.h>
#include <Menu.h>
#include <MenuItem.h>
#include <StatusBar.h>

#include "ops/CopyWindow.h"
#include "panes/Commands.h"

using namespace AppTest;

namespace {

class EmptyTrashTest : public AppFixture {
protected:
	// Moves a new item of the boot volume into the trash through the kit,
	// which writes its trash record.
	void Trash(const std::string& relative)
	{
		BEntry entry((boot + "/" + relative).c_str());
		BDirectory trashFolder(trash.c_str());
		ASSERT_EQ(B_OK, entry.MoveTo(&trashFolder));
	}

	std::string Record(const std::string& name)
	{
		return home + "/.local/share/Trash/info/" + name + ".trashinfo";
	}

	// Runs Empty Trash in a progress window of the test's own, as wide as
	// the copy window: the name and the count both fit at that width.
	CopyWindow* EmptyInOwnWindow(int32* result)
	{
		CopyWindow* progress = new CopyWindow(BRect(100, 100, 400, 160));
		Idle();
		*result = progress->EmptyTrash();
		Idle();
		return progress;
	}

	static void Close(CopyWindow* progress)
	{
		if (progress->Lock())
			progress->Quit();
	}
};

// The pixels of a progress window's frame, width wide, in the text rows of
// the bar from its left edge to where area ends.
std::vector<uint32> LabelArea(const std::vector<uint32>& frame, int32 width, BRect area)
{
	std::vector<uint32> label;
	for (int32 y = int32(area.top); y <= int32(area.bottom); y++) {
		auto row = frame.begin() + y * width;
		label.insert(label.end(), row + int32(area.left), row + int32(area.right) + 1);
	}
	return label;
}

}

TEST_F(EmptyTrashTest, EverythingGoesFoldersEmptiedFirstLinksNotFollowedAndNoTrashIsNoWork)
{
	Folder("boot/F/G");
	File("boot/F/a");
	File("boot/F/G/b");
	File("boot/it's \"$x\" `y`");
	Folder("outside/kept");
	File("outside/kept/precious");
	Start();
	Trash("F");
	Trash("it's \"$x\" `y`");
	ASSERT_EQ(0, symlink(Folder("outside/kept").c_str(), (trash + "/link").c_str()));
	ASSERT_TRUE(Exists(Record("F")));

	int32 result = 0;
	CopyWindow* progress = EmptyInOwnWindow(&result);
	EXPECT_EQ(1, result);
	progress->Lock();
	// F, G, a and b, the file and the link: six items, all counted down.
	EXPECT_EQ(6, progress->bar->MaxValue());
	EXPECT_EQ(6, progress->bar->CurrentValue());
	EXPECT_STREQ("0", progress->bar->TrailingText());
	EXPECT_STREQ("Deleting ", progress->bar->Label());
	EXPECT_EQ(rgb_color({ 200, 0, 0, 255 }), progress->bar->BarColor());
	EXPECT_EQ(0u, progress->itemsRemaining);
	progress->Unlock();
	Close(progress);

	EXPECT_TRUE(std::filesystem::is_empty(trash));
	EXPECT_TRUE(Exists(trash));
	EXPECT_FALSE(Exists(Record("F")));
	EXPECT_FALSE(Exists(Record("it's \"$x\" `y`")));
	EXPECT_TRUE(Exists(Folder("outside/kept") + "/precious"));

	// A file where the trash should be: no trash can be made, and the bar
	// keeps its copy labels.
	std::filesystem::remove_all(home + "/.local/share/Trash");
	File("boot/home/.local/share/Trash");
	progress = EmptyInOwnWindow(&result);
	EXPECT_EQ(1, result);
	progress->Lock();
	EXPECT_STREQ("Copying: ", progress->bar->Label());
	progress->Unlock();
	Close(progress);
}

TEST_F(EmptyTrashTest, TheMenuCommandEmptiesDisablesItselfAndItsWindowReadsDeletingAtOnce)
{
	// Enough to count for a while before the first item goes.
	Folder("boot/many");
	for (int i = 0; i < 500; i++)
		File("boot/many/" + std::to_string(i));
	Start();
	Trash("many");
	auto emptyTrashEnabled = [&] {
		return Locked([&] {
			window->MenusBeginning();
			return window->filesMenu->ItemAt(GV_FILES_ITEM_EMPTY_TRASH)->IsEnabled();
		});
	};
	EXPECT_TRUE(emptyTrashEnabled());
	std::vector<uint32> first;
	int32 firstWidth = 0;
	BPrivate::Headless::SetPresentHook([&](const BWindow* shown) {
		int32 height;
		if (first.empty() && dynamic_cast<const CopyWindow*>(shown) != nullptr)
			BPrivate::Headless::ReadPixels(shown, &first, &firstWidth, &height);
	});
	status_t posted = window->PostMessage(GV_EMPTY_TRASH);
	Idle();
	BPrivate::Headless::SetPresentHook(nullptr);
	ASSERT_EQ(B_OK, posted);
	EXPECT_FALSE(Exists(trash + "/many"));
	// Nothing to tell: an alert would hold the window.
	ASSERT_TRUE(Alerts().empty());
	EXPECT_FALSE(emptyTrashEnabled());
	// The progress window came and went.
	for (const auto& info : BPrivate::Headless::ListWindows())
		EXPECT_EQ(nullptr, dynamic_cast<const CopyWindow*>(info.window));
	ASSERT_FALSE(first.empty());

	// What "Deleting" looks like, in a window of the same size whose bar reads so.
	int32 result = 0;
	CopyWindow* progress = EmptyInOwnWindow(&result);
	std::vector<uint32> deleting;
	int32 width;
	int32 height;
	ASSERT_EQ(B_OK, BPrivate::Headless::ReadPixels(progress, &deleting, &width, &height));
	ASSERT_EQ(width, firstWidth);
	progress->Lock();
	BRect area = progress->bar->Frame();
	font_height fontHeight;
	progress->bar->GetFontHeight(&fontHeight);
	area.right = area.left + progress->bar->StringWidth("Deleting");
	area.bottom = area.top + fontHeight.ascent + fontHeight.descent;
	EXPECT_STREQ("Deleting ", progress->bar->Label());
	progress->Unlock();
	Close(progress);

	std::vector<uint32> label = LabelArea(deleting, width, area);
	EXPECT_NE(std::adjacent_find(label.begin(), label.end(), std::not_equal_to<>()), label.end());
	EXPECT_TRUE(label == LabelArea(first, firstWidth, area))
		<< "the first frame does not read \"Deleting\"";
}
