// What the whole program shows, read as a test asks for it: rows, points
// on them, pixels, alerts, the title. Tests derive from AppFixture.

#ifndef APP_FIXTURE_H
#define APP_FIXTURE_H

#include <algorithm>
#include <string>
#include <vector>

#include <Alert.h>
#include <TextView.h>

#include "AppInput.h"
#include "files/FileItem.h"
#include "panes/GvRenView.h"
#include "tree/FolderItem.h"
#include "tree/RowChain.h"

namespace AppTest {

class AppFixture : public AppInput {
protected:
	// A pixel of the window's last frame, at a point of view.
	rgb_color PixelOf(BView* view, BPoint point)
	{
		BPoint where = Locked([&] {
			return window->ConvertFromScreen(view->ConvertToScreen(point));
		});
		return BPrivate::Headless::PixelAt(window, int32(where.x), int32(where.y));
	}

	// The pixels of a rectangle of view, row by row, as 0xRRGGBB.
	std::vector<uint32> Pixels(BView* view, BRect area)
	{
		std::vector<uint32> pixels;
		for (float y = area.top; y <= area.bottom; y++) {
			for (float x = area.left; x <= area.right; x++) {
				rgb_color c = PixelOf(view, BPoint(x, y));
				pixels.push_back(uint32(c.red) << 16 | uint32(c.green) << 8 | c.blue);
			}
		}
		return pixels;
	}

	// Whether view shows what a redraw of all of it shows.
	bool DrawnAsAWhole(BView* view)
	{
		BRect bounds = Locked([&] { return view->Bounds(); });
		bounds.right = std::min(bounds.right, bounds.left + 299);
		std::vector<uint32> before = Pixels(view, bounds);
		Locked([&] {
			view->Invalidate();
			view->Window()->UpdateIfNeeded();
		});
		Idle();
		return Pixels(view, bounds) == before;
	}

	// The names of the file list's rows in order. Also checks that the
	// chain, the count and the total agree.
	std::vector<std::string> FileRows()
	{
		return Locked([&] {
			std::vector<std::string> names;
			off_t total = 0;
			const FileItem* previous = NULL;
			for (FileItem* item = files->first; item != NULL; item = item->next) {
				EXPECT_EQ(previous, item->prev);
				EXPECT_EQ(item, files->ItemAt(int32(names.size())));
				names.push_back(item->ref.name);
				total += item->size;
				previous = item;
			}
			EXPECT_EQ(int32(names.size()) - 1, files->lastIndex);
			EXPECT_EQ(total, files->totalSize);
			return names;
		});
	}

	// The file list's row of the entry named name; NULL when none.
	FileItem* FileRow(const std::string& name)
	{
		return Locked([&] {
			for (FileItem* item = files->first; item != NULL; item = item->next) {
				if (name == item->ref.name)
					return item;
			}
			return (FileItem*)NULL;
		});
	}

	int32 IndexOfFile(const std::string& name)
	{
		return Locked([&] { return files->IndexOf(FileRow(name)); });
	}

	// Sends the file list a command for the row of the entry named name.
	void FileCommand(uint32 what, const std::string& name)
	{
		BMessage message(what);
		message.AddInt32(GV_FILES_INDEX, IndexOfFile(name));
		Post(&message, files);
	}

	// What the file list's rename editor holds; empty when it is not open.
	std::string FileEditor()
	{
		return Locked([&] {
			return std::string(files->renameView->Parent() == files
				? files->renameView->Text() : "");
		});
	}

	// Renames the row through its editor, as typed.
	void RenameTo(const std::string& name, const std::string& newName)
	{
		FileCommand(GV_ASK_RENAME, name);
		ASSERT_EQ(name, FileEditor());
		Key(newName.c_str());
		Key("\n");
	}

	// A point on the name of the file list's row index, in the window.
	BPoint FilePoint(int32 index)
	{
		BPoint name = FilesGeometry::TextOrigin(index);
		return InWindow(BPoint(name.x + 23, name.y - 3), files);
	}

	// The point of a row's label in the window.
	BPoint LabelPoint(const std::string& path)
	{
		return Locked([&] {
			FolderItem* item = Item(path);
			BPoint where = TreeGeometry::TextOrigin(item->level, tree->IndexOf(item))
				+ BPoint(6, -3);
			return window->ConvertFromScreen(tree->ConvertToScreen(where));
		});
	}

	// The alerts on screen, by their text. Only modal windows are looked
	// into, once every looper is idle: another window may be going away
	// meanwhile, and its pointer must not be followed.
	std::vector<std::string> Alerts()
	{
		Idle();
		std::vector<std::string> texts;
		for (const auto& info : BPrivate::Headless::ListWindows()) {
			if (info.feel != B_MODAL_APP_WINDOW_FEEL)
				continue;
			BWindow* shown = const_cast<BWindow*>(info.window);
			if (BAlert* alert = dynamic_cast<BAlert*>(shown)) {
				alert->Lock();
				texts.push_back(alert->TextView()->Text());
				alert->Unlock();
			}
		}
		return texts;
	}

	std::string Title()
	{
		return Locked([&] { return std::string(window->Title()); });
	}

	// The tree's row of the folder at path, shown or not; NULL when none.
	FolderItem* Item(const std::string& path)
	{
		entry_ref ref = Ref(path);
		return Locked([&] { return tree->FindItem(&ref); });
	}

	// The index of the tree's row of the folder at path; -1 when not shown.
	int32 IndexOf(const std::string& path)
	{
		return Locked([&] { return tree->IndexOf(Item(path)); });
	}

	// What the tree's rename editor holds; empty when it is not open.
	std::string Editor()
	{
		return Locked([&] {
			return std::string(tree->renameView->Parent() == tree
				? tree->renameView->Text() : "");
		});
	}

	// The labels of the shown rows, indented by level. Also checks that
	// lastVisible counts exactly the rows of the chain, and the chains' rules.
	std::vector<std::string> Rows()
	{
		return Locked([&] {
			EXPECT_TRUE(RowChain::Holds(tree->first));
			std::vector<std::string> rows;
			for (FolderItem* item = tree->first; item != NULL; item = item->nextVisible) {
				char label[B_FILE_NAME_LENGTH];
				item->GetName(label);
				rows.push_back(std::string(item->level, ' ') + label);
			}
			EXPECT_EQ(int32(rows.size()) - 1, tree->lastVisible);
			return rows;
		});
	}
};

}

#endif
