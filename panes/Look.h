#ifndef VARNEL_LOOK_H
#define VARNEL_LOOK_H

#include <GraphicsDefs.h>

// The colours the whole program shares.

// Background of the panes, their frames, drag images, the About view and the
// progress window.
constexpr rgb_color GV_GREY = { 205, 205, 205, 255 };
// Selection highlight and the wash over a pane that is busy.
constexpr rgb_color GV_WASH = { 150, 150, 150, 255 };
// The border of the pane that has the keyboard focus.
constexpr rgb_color GV_FOCUS = { 0, 120, 80, 255 };
// Text, and the two letters of a name that begins with "Be".
constexpr rgb_color GV_BLACK = { 0, 0, 0, 255 };
constexpr rgb_color GV_BE_BLUE = { 0, 0, 255, 255 };
constexpr rgb_color GV_BE_RED = { 255, 0, 0, 255 };

#endif
