// Copying one file, or a folder's whole tree, with the bar following.

#include "CopyWindow.h"

#include <Directory.h>
#include <Entry.h>
#include <File.h>
#include <Message.h>
#include <Path.h>
#include <StatusBar.h>
#include <SymLink.h>

#include <vector>

namespace {
// The bar moves in blocks of 64 KiB; the kernel copies sixteen at a time.
const size_t kBlockSize = 65536;
const size_t kChunkSize = 16 * kBlockSize;

// The entry's own type: a link is not followed.
mode_t TypeOf(BDirectory* folder, const entry_ref& ref)
{
	struct stat st;
	return folder->GetStatFor(ref.name, &st) == B_OK ? st.st_mode & S_IFMT : 0;
}
}

int32 CopyWindow::RunSingleCopy(BPath* source, BFile* destination)
{
	BFile file(source->Path(), B_READ_ONLY);
	if (file.InitCheck() != B_OK)
		return 0;
	off_t size = 0;
	file.GetSize(&size);
	if (Lock()) {
		bar->SetText(source->Leaf());
		bar->SetTrailingText("1");
		bar->SetMaxValue(float(size));
		Unlock();
	}
	Show();
	return CopyOneFile(&file, destination, true) ? 1 : 0;
}

bool CopyWindow::CopyOneFile(BFile* source, BFile* destination, bool report)
{
	BMessage step(B_UPDATE_STATUS_BAR);
	step.AddFloat("delta", float(kBlockSize));
	source->Lock();
	destination->Lock();

	// One step for every block begun, the last, shorter one included.
	off_t copied = 0;
	off_t reported = 0;
	ssize_t length;
	while ((length = source->CopyDataTo(destination, kChunkSize)) > 0) {
		copied += length;
		for (; report && reported < copied; reported += kBlockSize)
			PostMessage(&step, bar);
	}
	bool complete = length == 0;

	// Attributes that cannot be written (a file system without them) leave
	// the data copied.
	std::vector<char> buffer;
	char name[B_ATTR_NAME_LENGTH];
	source->RewindAttrs();
	while (complete && source->GetNextAttrName(name) == B_OK) {
		attr_info info;
		if (source->GetAttrInfo(name, &info) != B_OK)
			continue;
		buffer.resize(size_t(info.size));
		ssize_t read = source->ReadAttr(name, info.type, 0, buffer.data(), buffer.size());
		if (read >= 0)
			destination->WriteAttr(name, info.type, 0, buffer.data(), size_t(read));
	}
	destination->Unlock();
	source->Unlock();
	return complete;
}

int32 CopyWindow::RunTreeCopy(const entry_ref* source, const entry_ref* destination)
{
	int64 count = CountEntries(source);
	if (Lock()) {
		itemsRemaining = uint32(count);
		bar->SetMaxValue(float(itemsRemaining));
		Unlock();
	}
	Show();
	int32 result = CopyDirectory(source, destination);
	if (Lock()) {
		bar->SetText("");
		Unlock();
	}
	return result;
}

int32 CopyWindow::CopyDirectory(const entry_ref* source, const entry_ref* destination)
{
	BDirectory from(source);
	BDirectory to(destination);
	if (cancel)
		return 3;
	if (from.InitCheck() != B_OK || to.InitCheck() != B_OK)
		return 1;
	CopySubdirs(&from, &to);
	if (cancel)
		return 3;
	from.Rewind();
	CopyFiles(&from, &to);
	return cancel ? 3 : 1;
}

void CopyWindow::CopySubdirs(BDirectory* source, BDirectory* destination)
{
	entry_ref ref;
	while (source->GetNextRef(&ref) == B_OK) {
		if (cancel)
			return;
		if (TypeOf(source, ref) != S_IFDIR)
			continue;
		ShowItem(ref.name);
		BDirectory created;
		BEntry createdEntry;
		entry_ref createdRef;
		if (destination->CreateDirectory(ref.name, &created) == B_OK
			&& created.GetEntry(&createdEntry) == B_OK
			&& createdEntry.GetRef(&createdRef) == B_OK) {
			CopyDirectory(&ref, &createdRef);
		}
		Advance(1.0f);
	}
}

void CopyWindow::CopyFiles(BDirectory* source, BDirectory* destination)
{
	entry_ref ref;
	while (source->GetNextRef(&ref) == B_OK) {
		if (cancel)
			return;
		mode_t type = TypeOf(source, ref);
		if (type == S_IFLNK) {
			ShowItem(ref.name);
			// The copy points where the link leads now, wherever the copy goes.
			BEntry target(&ref, true);
			BPath targetPath;
			if (target.InitCheck() == B_OK && target.Exists()
				&& target.GetPath(&targetPath) == B_OK) {
				destination->CreateSymLink(ref.name, targetPath.Path(), NULL);
			}
			Advance(1.0f);
		} else if (type == S_IFREG) {
			ShowItem(ref.name);
			BFile original(&ref, B_READ_ONLY);
			BFile copy;
			if (original.InitCheck() == B_OK
				&& destination->CreateFile(ref.name, &copy, false) == B_OK
				&& !CopyOneFile(&original, &copy, false)) {
				// A file cut short must not pass for a copy.
				copy.Unset();
				BEntry(destination, ref.name).Remove();
			}
			Advance(1.0f);
		}
	}
}
