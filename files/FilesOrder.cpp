// The order of the file list's rows: the keys they sort by, computed once
// a row, and the View menu's choice applied to the rows shown.

#include "files/GvFilesView.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "files/FileItem.h"

namespace {

// Trivially copied, so that a sort moves keys at little cost.
struct RowKey {
	// Folders make a group of their own, before the others when they come
	// first.
	bool afterFolders;
	int64 number;
	// The text's first 16 bytes, padded with zeros, as numbers: most
	// comparisons end there without reaching into the heap.
	uint64 head[2];
	const std::string* text;
	FileItem* item;
};

class RowKeys {
public:
	explicit RowKeys(const GvViewChoice& choice) : fChoice(choice) {}

	// The key of item, whose text is kept in text.
	RowKey Of(FileItem* item, std::string* text)
	{
		RowKey key{ false, 0, { 0, 0 }, text, item };
		text->clear();
		if (!fChoice.Sorted()) {
			key.number = item->arrival;
			return key;
		}
		bool folder = item->kind == GV_FILE_FOLDER;
		key.afterFolders = fChoice.foldersFirst && !folder;
		switch (fChoice.order) {
			case GV_ORDER_SIZE:
				// A folder's own size says nothing of what it holds: folders
				// go after the files, among themselves by name.
				key.number = folder ? INT64_MAX : item->size;
				break;
			case GV_ORDER_DATE:
				key.number = item->modified;
				break;
			case GV_ORDER_KIND:
			{
				// Kinds are few and shared by many rows.
				const char* label = item->KindLabel();
				auto known = fKinds.find(label);
				if (known == fKinds.end()) {
					std::string kindKey;
					AppendNaturalKey(&kindKey, label);
					known = fKinds.emplace(label, kindKey + '\0').first;
				}
				*text = known->second;
				break;
			}
		}
		AppendNaturalKey(text, item->ref.name);
		for (size_t i = 0; i < sizeof(key.head); i++) {
			key.head[i / 8] = key.head[i / 8] << 8
				| (i < text->size() ? uint8((*text)[i]) : 0);
		}
		return key;
	}

	bool Before(const RowKey& a, const RowKey& b) const
	{
		if (a.afterFolders != b.afterFolders)
			return b.afterFolders;
		int order = Compare(a.number, b.number);
		if (order == 0)
			order = Compare(a.head[0], b.head[0]);
		if (order == 0)
			order = Compare(a.head[1], b.head[1]);
		if (order == 0)
			order = a.text->compare(*b.text);
		return fChoice.descending && fChoice.Sorted() ? order > 0 : order < 0;
	}

private:
	template<typename Number>
	static int Compare(Number a, Number b)
	{
		return a < b ? -1 : a > b ? 1 : 0;
	}

	const GvViewChoice& fChoice;
	std::unordered_map<const char*, std::string> fKinds;
};

}

void GvFilesView::_Sort()
{
	RowKeys keys(viewChoice);
	std::vector<std::string> texts(rows.size());
	std::vector<RowKey> sorted;
	sorted.reserve(rows.size());
	for (size_t i = 0; i < rows.size(); i++)
		sorted.push_back(keys.Of(rows[i], &texts[i]));
	// Names are unique in a folder, so no two keys tie.
	std::sort(sorted.begin(), sorted.end(),
		[&](const RowKey& a, const RowKey& b) { return keys.Before(a, b); });
	for (size_t i = 0; i < sorted.size(); i++)
		rows[i] = sorted[i].item;
	_Reindex(0);
}

int32 GvFilesView::_PlaceOf(FileItem* item) const
{
	RowKeys keys(viewChoice);
	std::string text;
	std::string rowText;
	RowKey key = keys.Of(item, &text);
	auto place = std::partition_point(rows.begin(), rows.end(),
		[&](FileItem* row) { return keys.Before(keys.Of(row, &rowText), key); });
	return int32(place - rows.begin());
}

void GvFilesView::_Replace(FileItem* item)
{
	int32 from = item->index;
	rows.erase(rows.begin() + from);
	int32 to = _PlaceOf(item);
	rows.insert(rows.begin() + to, item);
	_Reindex(std::min(from, to));
}

void GvFilesView::SetViewChoice(const GvViewChoice& choice)
{
	bool readAgain = choice.showHidden != viewChoice.showHidden;
	viewChoice = choice;
	if (readAgain) {
		CreateList(true);
		return;
	}
	_Sort();
	_FollowEditor();
	Invalidate();
	int32 focus = IndexOf(selected);
	if (focus >= 0)
		ScrollRowIntoView(FilesGeometry::RowTop(focus), focus == 0);
}
