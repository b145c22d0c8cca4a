#ifndef FILES_GEOMETRY_H
#define FILES_GEOMETRY_H

#include <Point.h>

#include "panes/RowSpacing.h"

// The layout of a row: its left edge, its band's height, the icon's column,
// the name's and the size's; the kind follows the size. A name is cut this
// much short of the size column.
constexpr float GV_FILES_LEFT = 7;
constexpr float GV_FILES_V_INT = 16;
constexpr float GV_FILES_ICON = 30;
constexpr float GV_FILES_TEXT = 200;
constexpr float GV_FILES_SIZE = 60;
constexpr float GV_FILES_NAME_GAP = 6;

// Where the file list's rows lie in the list's own coordinates, below its
// header: the one source for its drawing and hit-testing, the tests, and
// the end-to-end scripts (through varnel --print-geometry).
struct FilesGeometry : RowSpacing<32, 20> {
	static constexpr float kBaseline = 11;
	static constexpr float kNameLeft = GV_FILES_LEFT + GV_FILES_ICON;

	// Where the name's text begins, on its baseline.
	static constexpr BPoint TextOrigin(int32 index)
	{
		return BPoint(kNameLeft, RowTop(index) + kBaseline);
	}
	// Where the rename editor lies over the name.
	static constexpr BPoint EditorOrigin(int32 index)
	{
		return BPoint(kNameLeft, RowTop(index));
	}
};

#endif
