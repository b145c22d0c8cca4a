#ifndef KIT_BACKEND_SDL_SCALE_H
#define KIT_BACKEND_SDL_SCALE_H

#include <string>

#include <SupportDefs.h>

namespace BPrivate {

constexpr int32 kMaxScale = 4;

// How many screen pixels wide each pixel the kit draws is shown: the
// variable VARNEL_SCALE when set, else the desktop's GDK_SCALE, else
// Xft.dpi in steps of 96 (144 and more gives 2); NULL, empty or 0 for what is
// not set. A setting that is not a whole number from 1 to kMaxScale gives 1 and
// sets warning.
int32 ChooseScale(const char* varnelScale, const char* gdkScale, double xftDpi,
	std::string* warning);

// The smallest screen the program's windows are laid out for, in the kit's
// pixels.
constexpr int32 kMinimumScreenWidth = 640;
constexpr int32 kMinimumScreenHeight = 480;

// The largest scale up to scale that leaves a work area of width x height
// screen pixels at least the minimum screen; sets note when that is less
// than scale.
int32 FitScale(int32 scale, int32 width, int32 height, std::string* note);

}

#endif
