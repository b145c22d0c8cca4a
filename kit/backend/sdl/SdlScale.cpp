/*
 * Picks how many screen pixels each kit pixel spans, then lowers a scale until a work area still
 * holds the minimum screen; problems come back as text rather than failing.
 */
#include "SdlScale.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace BPrivate {

namespace {

// 0 when text is not a whole number in range.
int32 ParseScale(const char* text)
{
	char* end;
	long value = strtol(text, &end, 10);
	// Rejects text with no digits or trailing characters, so "2x" gives 0.
	if (end == text || *end != '\0' || value < 1 || value > kMaxScale)
		return 0;
	return int32(value);
}

}

int32 ChooseScale(const char* varnelScale, const char* gdkScale, double xftDpi,
	std::string* warning)
{
	// An empty variable is one that is not set.
	bool ownSetting = varnelScale != nullptr && varnelScale[0] != '\0';
	// A set VARNEL_SCALE hides GDK_SCALE even when invalid: "abc" warns and gives 1.
	const char* name = ownSetting ? "VARNEL_SCALE" : "GDK_SCALE";
	const char* setting = ownSetting ? varnelScale : gdkScale;
	if (setting != nullptr && setting[0] != '\0') {
		int32 scale = ParseScale(setting);
		if (scale == 0) {
			*warning = std::string(name) + "=" + setting + " is not a whole number from 1 to "
				+ std::to_string(kMaxScale) + ": drawing at scale 1";
			return 1;
		}
		return scale;
	}
	// Negated so NaN also gives 1.
	if (!(xftDpi >= 144))
		return 1;
	// Rounds to nearest: 240 dpi gives floor(3.0) = 3; 336 dpi reaches kMaxScale.
	return int32(std::min(std::floor(xftDpi / 96 + 0.5), double(kMaxScale)));
}

int32 FitScale(int32 scale, int32 width, int32 height, std::string* note)
{
	int32 fitting = scale;
	// Integer division: 2560x1440 at 4 gives 360 rows (too few), at 3 gives 853x480, so 3.
	while (fitting > 1
		&& (width / fitting < kMinimumScreenWidth || height / fitting < kMinimumScreenHeight))
		fitting--;
	// note stays untouched when scale fits.
	if (fitting < scale) {
		*note = "a " + std::to_string(width) + "x" + std::to_string(height)
			+ " work area is too small for windows at scale " + std::to_string(scale)
			+ ": drawing at scale " + std::to_string(fitting);
	}
	return fitting;
}

}
