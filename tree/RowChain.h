#ifndef ROW_CHAIN_H
#define ROW_CHAIN_H

#include <Entry.h>

#include <vector>

class FolderItem;

// The rows of the folder tree form two chains, kept by these functions alone
// and checked by Holds:
//  - Order: every row ever read sits in one list in depth-first order,
//    linked both ways (prev, next); the first row has no prev.
//  - Levels: the first row is a volume, at level 0; a row is at most one
//    level deeper than the row before it, and its children are the rows one
//    level deeper that follow it before the next row as shallow as itself.
//  - Shown rows: nextVisible threads the rows shown. A row goes on either to
//    its next row (always when expanded; also when rows were added under a
//    row never opened, which shows them) or past its subtree. Rows inside a
//    collapsed subtree keep their own links, so that opening it again shows
//    them as they were.
//  - Counts: subdirCount is the number of subfolders a folder is believed
//    to have, never below 0: counted when the row is made and by
//    CountChildren, lowered when a child row is removed. Adding a row does
//    not raise it; the callers that add rows count them.
class RowChain {
public:
	// The last row of item's subtree (item itself when it has none), and the
	// row that follows that subtree.
	static FolderItem* LastOf(FolderItem* item);
	static FolderItem* After(FolderItem* item);
	// The child of parent with ref, shown or not; NULL when none.
	static FolderItem* FindChild(FolderItem* parent, const entry_ref* ref);
	// Whether inner is item or lies in its subtree; false for a null inner.
	static bool Contains(const FolderItem* item, const FolderItem* inner);
	// The row whose child item is; NULL for a volume's row.
	static FolderItem* ParentOf(FolderItem* item);
	// Inserts item right after after, which ends a subtree (it has no
	// children of its own).
	static void Link(FolderItem* after, FolderItem* item);
	// Puts the children of parent, each with its subtree, in the order of
	// children, which holds every one of them.
	static void Reorder(FolderItem* parent, const std::vector<FolderItem*>& children);
	// Every row whose shown chain goes from the point after last to from goes
	// to to instead: last itself, and those of its ancestors at least as deep
	// as level, which reach that point only when they are collapsed.
	static void Relink(FolderItem* last, int32 level, FolderItem* from, FolderItem* to);
	// Once read, a folder counts its child rows; before, at least them.
	static void CountChildren(FolderItem* parent);
	// Whether the chains that start at first keep every rule above.
	static bool Holds(const FolderItem* first);
};

#endif
