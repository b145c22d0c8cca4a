// The tree's rows: the volumes first, each folder read at its first
// expansion, the chain of shown rows and its count through collapses,
// mounts and unmounts, and opening a folder deep down.

#include "support/AppFixture.h"

#include <ScrollBar.h>

#include "panes/Commands.h"

using namespace AppTest;

namespace {

class TreeListTest : public AppFixture {
protected:
	enum { kRamDevice = 21, kDataDevice = 22, kDiskDevice = 23, kLateDevice = 24 };

	// Mounts a volume while the program runs.
	void Mount(dev_t device, const std::string& root, const std::string& name, uint32 flags)
	{
		BPrivate::VolumeEntry volume;
		volume.device = device;
		volume.root = Folder(root);
		volume.name = name;
		volume.flags = flags;
		ASSERT_EQ(B_OK, BPrivate::VolumeTable::Default().Mount(volume));
		Idle();
	}

	void Unmount(dev_t device)
	{
		ASSERT_EQ(B_OK, BPrivate::VolumeTable::Default().Unmount(device));
		Idle();
	}

	bool Shows(const std::string& label)
	{
		std::vector<std::string> rows = Rows();
		return std::find(rows.begin(), rows.end(), label) != rows.end();
	}

	FolderItem* Selected() { return Locked([&] { return tree->selected; }); }
};

}

TEST_F(TreeListTest, TheBootVolumeComesFirstThenPersistentOnesAndOpeningAFolderReadsItsWay)
{
	Folder("ram/r");
	std::string deep = Folder("data/d1/d2/d3");
	Folder("disk/sub");
	Folder("boot/home/.local/share/Trash/files/old");
	AddVolume(kRamDevice, "ram", "Ram", 0);
	AddVolume(kDataDevice, "data", "Data", B_FS_IS_PERSISTENT);
	AddVolume(kDiskDevice, "disk", "Disk", B_FS_IS_PERSISTENT | B_FS_IS_READONLY);
	Start();
	EXPECT_EQ((std::vector<std::string>{ "Boot", " home", "Data", "Disk  (read-only)" }), Rows());
	EXPECT_TRUE(Locked([&] { return tree->first->expanded; }));

	// A read-only folder is read-only, a writable volume root a volume, the
	// folder that holds the Desktop kept like the Desktop.
	std::string disk = Folder("disk");
	Locked([&] {
		tree->Expand(Item(disk));
		tree->Expand(Item(home));
	});
	const std::pair<std::string, int32> statuses[] = {
		{ disk + "/sub", GV_STATUS_READ_ONLY }, { disk, GV_STATUS_READ_ONLY },
		{ Folder("data"), GV_STATUS_VOLUME }, { home, GV_STATUS_DESKTOP_OR_NONE },
		{ desktop, GV_STATUS_DESKTOP_OR_NONE } };
	for (const auto& [path, status] : statuses) {
		EXPECT_EQ(status, Locked([&] {
			tree->Select(tree->IndexOf(Item(path)));
			return tree->GetStatus();
		})) << path;
	}

	// Nothing inside the trash is read, found or made: opening a folder
	// there selects the trash row, which is protected.
	OpenInTree(trash + "/old");
	EXPECT_EQ(nullptr, Item(trash + "/old"));
	Locked([&] {
		FolderItem* trashRow = tree->selected;
		EXPECT_EQ(Item(trash), trashRow);
		EXPECT_EQ(0, trashRow->subdirCount);
		EXPECT_EQ(GV_STATUS_PROTECTED, tree->GetStatus());
		entry_ref old = Ref(trash + "/old");
		EXPECT_EQ(trashRow, tree->FindItemUnder(trashRow, &old));
	});

	// Elsewhere every folder on the way is read and expanded.
	OpenInTree(deep, kDataDevice);
	int32 d1 = IndexOf(Folder("data/d1"));
	EXPECT_GT(d1, 0);
	EXPECT_EQ(d1 + 1, IndexOf(Folder("data/d1/d2")));
	EXPECT_EQ(d1 + 2, IndexOf(deep));
	EXPECT_EQ(Item(deep), Selected());
	EXPECT_TRUE(Locked([&] { return tree->IsFocus(); }));
	EXPECT_EQ("Varnel  (   " + deep + "   )", Title());

	// A folder that has gone leaves the tree by itself, and opens nothing
	// when asked for, saying why.
	size_t count = Rows().size() - 1;
	std::filesystem::remove(deep);
	EXPECT_TRUE(Eventually([&] { return Rows().size() == count; }));
	OpenInTree(deep, kDataDevice);
	EXPECT_EQ(std::vector<std::string>{ "\"d3\" could not be opened: It is no longer there." },
		Alerts());
	PressEnterInAlert();
	EXPECT_EQ(count, Rows().size());
}

TEST_F(TreeListTest, AFolderIsReadAtItsFirstExpansionOnlyAndCollapsingKeepsItsRows)
{
	Folder("boot/a/a1/a11");
	Folder("boot/leaf");
	Start();
	std::string added = Folder("boot/a/a2");
	FolderItem* a = Item(boot + "/a");
	Locked([&] {
		EXPECT_FALSE(a->subdirsRead);
		EXPECT_EQ(1, a->subdirCount);
		FolderItem* leaf = Item(boot + "/leaf");
		EXPECT_EQ(1, tree->Expand_Collapse(leaf));
		EXPECT_FALSE(leaf->expanded);
	});
	size_t collapsed = Rows().size();
	Locked([&] {
		EXPECT_EQ(1, tree->Expand(a));
		EXPECT_EQ(1, tree->Expand(Item(boot + "/a/a1")));
	});
	EXPECT_EQ(collapsed + 3, Rows().size());
	EXPECT_NE(nullptr, Item(added));

	Locked([&] { EXPECT_EQ(1, tree->Collapse(a)); });
	EXPECT_EQ(collapsed, Rows().size());
	FolderItem* a11 = Item(boot + "/a/a1/a11");
	ASSERT_NE(nullptr, a11);
	EXPECT_EQ(-1, Locked([&] { return tree->IndexOf(a11); }));

	// Expanded again, as it was, and not read again.
	std::filesystem::remove(added);
	Folder("boot/a/a3");
	Locked([&] { EXPECT_EQ(1, tree->Expand_Collapse(a)); });
	EXPECT_EQ(collapsed + 3, Rows().size());
	EXPECT_EQ(IndexOf(boot + "/a") + 2, IndexOf(boot + "/a/a1/a11"));
	EXPECT_NE(nullptr, Item(added));
	EXPECT_EQ(nullptr, Item(boot + "/a/a3"));
}

TEST_F(TreeListTest, MountsAndUnmountsFollowWhileRunning)
{
	for (int i = 0; i < 30; i++)
		Folder("boot/f" + std::to_string(i));
	std::string data = Folder("data/d");
	Folder("boot/mnt/usb/inside");
	AddVolume(kDataDevice, "data", "Data", B_FS_IS_PERSISTENT);
	AddVolume(kDiskDevice, "boot/mnt/usb", "Usb", B_FS_IS_PERSISTENT);
	Start();
	MessageLog* fileList = LogFileList();
	auto bareRefreshes = [&] {
		int32 count = 0;
		for (const BMessage& message : fileList->Take())
			count += message.what == GV_REFRESH && message.IsEmpty();
		return count;
	};
	// The last volume read, then collapsed; the folder it is mounted on open.
	Locked([&] {
		FolderItem* usb = tree->ItemAt(tree->lastVisible);
		tree->Expand(usb);
		tree->Collapse(usb);
		tree->Expand(Item(boot + "/mnt"));
		tree->Expand(Item(boot + "/mnt/usb"));
	});
	ASSERT_TRUE(Shows("   inside"));

	// Persistent volumes come last, below the last row, and can be
	// scrolled to.
	Mount(kLateDevice, "late", "Late", B_FS_IS_PERSISTENT);
	Mount(kRamDevice, "ram", "Ram", 0);
	std::vector<std::string> rows = Rows();
	EXPECT_EQ((std::vector<std::string>{ "Data", "Usb", "Late" }),
		std::vector<std::string>(rows.end() - 3, rows.end()));
	EXPECT_FALSE(Shows("Ram"));
	EXPECT_EQ(2, bareRefreshes());
	Locked([&] {
		float minimum, maximum;
		tree->verticalBar->GetRange(&minimum, &maximum);
		EXPECT_EQ(TreeGeometry::RowTop(tree->lastVisible + 1) - tree->Bounds().Height(), maximum);
	});

	// An unmount takes the volume's row, not the folder it was mounted on.
	Unmount(kDiskDevice);
	EXPECT_FALSE(Shows("Usb"));
	EXPECT_TRUE(Shows("  usb"));
	EXPECT_TRUE(Shows("   inside"));

	// The selection inside an unmounted volume goes back to the first row.
	OpenInTree(data, kDataDevice);
	fileList->Take();
	Unmount(kDataDevice);
	EXPECT_EQ("Late", Rows().back());
	EXPECT_FALSE(Shows("Data"));
	EXPECT_EQ(Locked([&] { return tree->first; }), Selected());
	std::vector<BMessage> sent = fileList->Take();
	ASSERT_FALSE(sent.empty());
	entry_ref shown;
	ASSERT_EQ(B_OK, sent.front().FindRef(GV_PARENT_REF, &shown));
	EXPECT_EQ(Ref(boot), shown);
	EXPECT_EQ("Varnel  (   " + boot + "   )", Title());

	// The selected first volume goes too; the next one takes its place.
	Unmount(kBootDevice);
	EXPECT_EQ((std::vector<std::string>{ "Late" }), Rows());
	EXPECT_EQ(Locked([&] { return tree->first; }), Selected());
	Unmount(kLateDevice);
	EXPECT_TRUE(Rows().empty());
	Locked([&] {
		EXPECT_EQ(nullptr, tree->selected);
		EXPECT_EQ(GV_STATUS_PROTECTED, tree->GetStatus());
	});
	// A volume mounted into the empty tree starts it again.
	Mount(kDataDevice, "data", "Data", B_FS_IS_PERSISTENT);
	EXPECT_EQ((std::vector<std::string>{ "Data" }), Rows());
}
