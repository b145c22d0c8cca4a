#ifndef ROW_SPACING_H
#define ROW_SPACING_H

#include <SupportDefs.h>

// Rows of one height, the first top pixels down a pane: where a row lies
// and which row a point falls in, for both panes' geometries.
template<int32 Top, int32 Pitch>
struct RowSpacing {
	static constexpr float kTop = Top;
	static constexpr float kPitch = Pitch;

	static constexpr float RowTop(int32 index) { return kTop + kPitch * index; }
	// The row under y; -1 above the first one.
	static constexpr int32 RowAt(float y)
	{
		return y < kTop ? -1 : int32((y - kTop) / kPitch);
	}
};

#endif
