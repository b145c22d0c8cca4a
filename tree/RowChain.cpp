/*
 * Keeps the folder tree's rows in one depth-first list linked by prev and next, where a row's
 * subtree is the run of deeper rows right after it, and a second link, nextVisible, either steps
 * to the next row or jumps past the subtree. The lookups find their rows only by comparing levels
 * while walking next or prev. Link and Reorder splice rows in, then call Relink so that rows which
 * jumped to the old following row jump to the new one. Holds checks the whole chain after such
 * changes.
 */
#include "tree/RowChain.h"

#include "tree/FolderItem.h"

FolderItem* RowChain::LastOf(FolderItem* item)
{
	FolderItem* last = item;
	// The first row not deeper than item ends the subtree: levels 1, 2, 3, 2, 1 give the second
	// level-2 row.
	while (last->next != NULL && last->next->level > item->level)
		last = last->next;
	return last;
}

FolderItem* RowChain::After(FolderItem* item)
{
	return LastOf(item)->next;
}

FolderItem* RowChain::FindChild(FolderItem* parent, const entry_ref* ref)
{
	for (FolderItem* item = parent->next; item != NULL && item->level > parent->level;
			item = item->next) {
		// Deeper rows are grandchildren and are walked over.
		if (item->level == parent->level + 1 && item->ref == *ref)
			return item;
	}
	return NULL;
}

bool RowChain::Contains(const FolderItem* item, const FolderItem* inner)
{
	for (const FolderItem* row = item;
			row != NULL && (row == item || row->level > item->level); row = row->next) {
		if (row == inner)
			return true;
	}
	return false;
}

FolderItem* RowChain::ParentOf(FolderItem* item)
{
	FolderItem* parent = item->prev;
	// The first earlier row shallower than item is its parent; level-0 rows find none.
	while (parent != NULL && parent->level >= item->level)
		parent = parent->prev;
	return parent;
}

void RowChain::Relink(FolderItem* last, int32 level, FolderItem* from, FolderItem* to)
{
	if (last->nextVisible == from)
		last->nextVisible = to;
	int32 depth = last->level;
	// Walking back, only a row shallower than all rows met so far is an ancestor of last; the walk
	// ends once depth reaches level. For last at level 3 and level 2, only the level-2 ancestor is
	// checked.
	for (FolderItem* ancestor = last->prev; ancestor != NULL && depth > level;
			ancestor = ancestor->prev) {
		if (ancestor->level >= depth)
			continue;
		depth = ancestor->level;
		// Only rows that jumped to from change; expanded ancestors keep pointing at their next
		// row.
		if (depth >= level && ancestor->nextVisible == from)
			ancestor->nextVisible = to;
	}
}

void RowChain::Link(FolderItem* after, FolderItem* item)
{
	FolderItem* following = after->next;
	item->prev = after;
	item->next = following;
	// The new row has no children yet, so stepping on and jumping past its subtree both lead to
	// following.
	item->nextVisible = following;
	Relink(after, item->level, following, item);
	after->next = item;
	if (following != NULL)
		following->prev = item;
}

// A subtree's shown chain leaves it for the row that follows it, which
// changes; inside it nothing changes.
void RowChain::Reorder(FolderItem* parent, const std::vector<FolderItem*>& children)
{
	if (children.empty())
		return;
	// Taken before any link is rewritten, as are the subtree ends below, since both walk next.
	FolderItem* following = After(parent);
	// An open parent must now step to the new first child; a collapsed one keeps jumping to
	// following.
	if (parent->nextVisible == parent->next)
		parent->nextVisible = children.front();
	std::vector<FolderItem*> lasts;
	for (FolderItem* child : children)
		lasts.push_back(LastOf(child));
	for (size_t i = 0; i < children.size(); i++) {
		// Each subtree's end, and its collapsed rows that jumped out of it, now lead to the next
		// child or, for the last child, to following.
		Relink(lasts[i], children[i]->level, lasts[i]->next,
			i + 1 < children.size() ? children[i + 1] : following);
	}
	FolderItem* previous = parent;
	for (size_t i = 0; i < children.size(); i++) {
		previous->next = children[i];
		children[i]->prev = previous;
		previous = lasts[i];
	}
	previous->next = following;
	if (following != NULL)
		following->prev = previous;
}

void RowChain::CountChildren(FolderItem* parent)
{
	int32 count = 0;
	for (FolderItem* item = parent->next; item != NULL && item->level > parent->level;
			item = item->next) {
		if (item->level == parent->level + 1)
			count++;
	}
	// An unread folder's count only rises: believed 5 with 2 rows present, it stays 5.
	if (parent->subdirsRead || count > parent->subdirCount)
		parent->subdirCount = count;
}

bool RowChain::Holds(const FolderItem* first)
{
	if (first == NULL)
		return true;
	// The chain must start at a volume with nothing before it.
	if (first->prev != NULL || first->level != 0)
		return false;
	for (const FolderItem* item = first; item != NULL; item = item->next) {
		// After takes a non-const row.
		FolderItem* row = const_cast<FolderItem*>(item);
		if (item->next != NULL
			&& (item->next->prev != item || item->next->level > item->level + 1))
			return false;
		// A row that does not step to its next row must be collapsed and jump exactly past its
		// subtree.
		if (item->nextVisible != item->next
			&& (item->expanded || item->nextVisible != After(row)))
			return false;
		if (item->subdirCount < 0)
			return false;
	}
	return true;
}
