#ifndef TREE_GEOMETRY_H
#define TREE_GEOMETRY_H

#include <Point.h>

#include "panes/RowSpacing.h"

// The layout of a row, relative to its origin: the expand box's column and
// its square, the band's height, the icon's column, the text's baseline.
constexpr float GV_TREE_BOX = 14;
constexpr float GV_TREE_BOX_MIN = 3;
constexpr float GV_TREE_BOX_MAX = 11;
constexpr float GV_TREE_V_INT = 16;
constexpr float GV_TREE_ICON = 20;
constexpr float GV_TREE_V_TEXT_START = 11;

// Where the tree's rows lie in the tree's own coordinates: the one source
// for its drawing and hit-testing, the tests, and the end-to-end scripts
// (through varnel --print-geometry).
struct TreeGeometry : RowSpacing<5, 20> {
	static constexpr float kLeft = 5;
	static constexpr float kIndent = 18;

	// The origin of the row at index whose folder is at level.
	static constexpr BPoint RowOrigin(int32 level, int32 index)
	{
		return BPoint(kIndent * level + kLeft, RowTop(index));
	}
	// Where the label's text begins, on its baseline.
	static constexpr BPoint TextOrigin(int32 level, int32 index)
	{
		return BPoint(kIndent * level + kLeft + GV_TREE_BOX + GV_TREE_ICON,
			RowTop(index) + GV_TREE_V_TEXT_START);
	}
};

#endif
