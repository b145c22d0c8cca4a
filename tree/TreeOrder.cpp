// The order of the rows under each folder, as the View menu chooses it; the
// volumes keep theirs.

#include "tree/GvTreeView.h"

#include <algorithm>
#include <string>
#include <utility>

#include "tree/FolderItem.h"
#include "tree/RowChain.h"

// A folder's size and kind say nothing of it, and its date changes as its
// own entries do, unseen while it is closed: in those orders the rows stay
// as they came, as in disk order.
int GvTreeView::_SiblingOrder(const GvViewChoice& choice)
{
	if (choice.order != GV_ORDER_NAME)
		return 0;
	return choice.descending ? -1 : 1;
}

void GvTreeView::_SortChildren(FolderItem* parent)
{
	if (parent == NULL)
		return;
	int order = _SiblingOrder(viewChoice);
	std::vector<std::pair<std::string, FolderItem*>> keyed;
	for (FolderItem* child = parent->next; child != NULL && child->level > parent->level;
			child = RowChain::After(child)) {
		std::string key;
		if (order != 0)
			AppendNaturalKey(&key, child->ref.name);
		keyed.emplace_back(std::move(key), child);
	}
	// Names alike but for case keep the order they came in, whichever way.
	std::sort(keyed.begin(), keyed.end(), [order](const auto& a, const auto& b) {
		if (order == 0 || a.first == b.first)
			return a.second->arrival < b.second->arrival;
		return order > 0 ? a.first < b.first : b.first < a.first;
	});
	std::vector<FolderItem*> children;
	for (const auto& entry : keyed)
		children.push_back(entry.second);
	RowChain::Reorder(parent, children);
}

void GvTreeView::_ShowSelected()
{
	int32 index = IndexOf(selected);
	if (index >= 0)
		ScrollRowIntoView(TreeGeometry::RowTop(index), index == 0);
}

void GvTreeView::SetViewChoice(const GvViewChoice& choice)
{
	bool readAgain = choice.showHidden != viewChoice.showHidden;
	bool reorder = _SiblingOrder(choice) != _SiblingOrder(viewChoice);
	viewChoice = choice;
	if (readAgain)
		_ReadAgain();
	if (reorder) {
		// Sorting a folder's rows moves only the rows after it, each met
		// once on the way on.
		for (FolderItem* item = first; item != NULL; item = item->next)
			_SortChildren(item);
		_CountRows();
		_ShowSelected();
	}
	if (readAgain || reorder)
		Invalidate();
}
