// The pieces both panes share: the frame's focus border, the rename editor
// and the drag images.

#include "support/AppFixture.h"

#include <Bitmap.h>

#include "panes/GvDragView.h"
#include "panes/GvScrollView.h"

using namespace AppTest;

namespace {

const rgb_color kGrey = { 205, 205, 205, 255 };
const rgb_color kFocus = { 0, 120, 80, 255 };
const rgb_color kBlack = { 0, 0, 0, 255 };

using PanesTest = AppFixture;

// A stand-in pane that keeps what it is sent.
class RecorderView : public BView {
public:
	RecorderView() : BView(BRect(300, 100, 500, 200), "recorder", B_FOLLOW_NONE, 0) {}

	void MessageReceived(BMessage* message) override
	{
		messages.push_back(*message);
	}

	std::vector<BMessage> messages;
};

// A drag image as the panes make it for a nameless entry, rendered into its
// bitmap.
class DragImage {
public:
	explicit DragImage(int32 mode)
		: fBitmap(BRect(0, 0, 120, 19), B_RGB32, true)
	{
		BBitmap* icon = new BBitmap(BRect(0, 0, 15, 15), B_CMAP8);
		// A transparent icon with one opaque black pixel at (0, 0).
		memset(icon->Bits(), B_TRANSPARENT_MAGIC_CMAP8, icon->BitsLength());
		static_cast<uint8*>(icon->Bits())[0] = 0;
		fBitmap.Lock();
		fBitmap.AddChild(new GvDragView(fBitmap.Bounds(), icon, "", mode));
		fBitmap.Unlock();
	}

	rgb_color At(int32 x, int32 y) const
	{
		const uint8* pixel = static_cast<const uint8*>(fBitmap.Bits())
			+ y * fBitmap.BytesPerRow() + x * 4;
		return rgb_color{ pixel[2], pixel[1], pixel[0], 255 };
	}

	// The rows of the badge's square as text: '#' black, '.' grey.
	std::string Badge() const
	{
		std::string rows;
		for (int32 y = 10; y <= 19; y++) {
			for (int32 x = 10; x <= 19; x++)
				rows += At(x, y) == kBlack ? '#' : At(x, y) == kGrey ? '.' : '?';
			rows += '\n';
		}
		return rows;
	}

private:
	BBitmap fBitmap;
};

}

TEST_F(PanesTest, TabShiftTabAndF6MoveTheFocusAndItsBorderBetweenThePanes)
{
	Start();
	EXPECT_EQ(kFocus, PixelOf(tree->scrollFrame, BPoint(0, 0)));
	EXPECT_EQ(kFocus, PixelOf(tree->scrollFrame, BPoint(200, 417)));
	EXPECT_EQ(kGrey, PixelOf(files->scrollFrame, BPoint(0, 0)));

	Key("\t");
	Idle();
	EXPECT_EQ(kGrey, PixelOf(tree->scrollFrame, BPoint(0, 200)));
	EXPECT_EQ(kFocus, PixelOf(files->scrollFrame, BPoint(450, 200)));
	EXPECT_TRUE(Locked([&] { return files->IsFocus() && !tree->IsFocus(); }));

	BPrivate::Headless::SetModifiers(B_SHIFT_KEY);
	Key("\t");
	BPrivate::Headless::SetModifiers(0);
	EXPECT_TRUE(Locked([&] { return tree->IsFocus(); }));
	Key("\x10", B_F6_KEY);
	EXPECT_TRUE(Locked([&] { return files->IsFocus(); }));
	Key("\x10", B_F6_KEY);
	EXPECT_TRUE(Locked([&] { return tree->IsFocus(); }));
}

// Escape sends nothing, Enter the name typed and the editor's place; either
// way the editor leaves its pane, emptied.
TEST_F(PanesTest, RenameEditorPostsTheNameAndItsPositionToItsPane)
{
	Start();
	RecorderView* pane = new RecorderView;
	GvRenView* editor = files->renameView;
	Locked([&] {
		window->AddChild(pane);
		editor->MoveTo(7, 45);
	});
	for (const char* end : { "\x1b", "\n" }) {
		Locked([&] {
			pane->AddChild(editor);
			editor->Insert("old");
			editor->SelectAll();
			editor->MakeFocus(true);
		});
		Key("n");
		Key("\xc3\xa9");
		Key(end);
		EXPECT_TRUE(Locked([&] { return editor->Parent() == nullptr && editor->TextLength() == 0; }));
	}
	Locked([&] {
		ASSERT_EQ(1u, pane->messages.size());
		const BMessage& renamed = pane->messages[0];
		EXPECT_EQ(GV_RENAMED, renamed.what);
		EXPECT_STREQ("n\xc3\xa9", renamed.GetString(GV_NAME));
		EXPECT_EQ(45.0f, renamed.GetFloat(GV_POSITION, -1));
		pane->RemoveSelf();
		delete pane;
	});
}

// The badge's outline is one pixel wide although its mark is drawn with a
// pen of 2; both marks cover the points their lines join. A move has no
// badge, and any other mode moves.
TEST(DragImage, CopyAndLinkShowTheirMarkInAFramedSquareAndMovesNone)
{
	std::string none;
	for (int i = 0; i < 10; i++)
		none += "..........\n";
	const std::pair<int32, std::string> cases[] = {
		{ GV_COPY,
			"##########\n"
			"#........#\n"
			"#..##....#\n"
			"#..##....#\n"
			"#.######.#\n"
			"#.######.#\n"
			"#..##....#\n"
			"#..##....#\n"
			"#........#\n"
			"##########\n" },
		{ GV_LINK,
			"##########\n"
			"#........#\n"
			"#.##.....#\n"
			"#.##.....#\n"
			"#.##.....#\n"
			"#.##.....#\n"
			"#.#####..#\n"
			"#.#####..#\n"
			"#........#\n"
			"##########\n" },
		{ GV_MOVE, none },
		{ 0, none },
	};
	for (const auto& [mode, badge] : cases) {
		DragImage image(mode);
		EXPECT_EQ(badge, image.Badge()) << mode;
		// The icon's own pixel, drawn over the grey.
		EXPECT_EQ(kBlack, image.At(0, 0)) << mode;
		EXPECT_EQ(kGrey, image.At(1, 1)) << mode;
	}
}
