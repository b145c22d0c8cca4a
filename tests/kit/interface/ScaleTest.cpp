// The SDL backend's choice of how much to enlarge the interface.

#include <gtest/gtest.h>

#include "SdlScale.h"

using BPrivate::ChooseScale;
using BPrivate::FitScale;

// Each case gives the own setting, the desktop's setting, the dpi, the expected scale and a
// fragment the warning must contain. The own setting wins over the desktop's, and an empty string
// counts as unset. Without either, 144 dpi gives 2 while 143 gives 1, 288 gives 3, 2000 stops at 4
// and 0 gives 1. An own value that is not a whole number from 1 to 4 gives 1 and a warning,
// without falling back to the desktop's "2".
TEST(ScaleTest, OwnSettingFirstThenTheDesktopsScaleThenItsResolutionAndNonsenseGivesOne)
{
	struct Case {
		const char* own;
		const char* desktop;
		int32 dpi;
		int32 scale;
		const char* warning;
	};
	for (const Case& test : std::initializer_list<Case>{
			{"2", "3", 288, 2, ""}, {nullptr, "3", 192, 3, ""}, {"", "3", 192, 3, ""},
			{"1", nullptr, 192, 1, ""}, {nullptr, nullptr, 144, 2, ""},
			{nullptr, nullptr, 143, 1, ""}, {nullptr, "", 288, 3, ""},
			{nullptr, nullptr, 2000, 4, ""}, {nullptr, nullptr, 0, 1, ""},
			{"0", "2", 192, 1, "VARNEL_SCALE=0"}, {"5", "2", 192, 1, "VARNEL_SCALE=5"},
			{"-2", "2", 192, 1, "VARNEL_SCALE=-2"}, {"2.5", "2", 192, 1, "VARNEL_SCALE=2.5"},
			{"two", "2", 192, 1, "VARNEL_SCALE=two"}, {"2x", "2", 192, 1, "VARNEL_SCALE=2x"},
			{nullptr, "big", 192, 1, "GDK_SCALE=big"}}) {
		std::string warning;
		// The pair printed on failure tells the cases apart, with "-" standing for null.
		EXPECT_EQ(test.scale, ChooseScale(test.own, test.desktop, test.dpi, &warning))
			<< (test.own ? test.own : "-") << " " << (test.desktop ? test.desktop : "-");
		// An empty fragment means no warning may be written at all.
		if (*test.warning == '\0')
			EXPECT_EQ("", warning);
		else
			EXPECT_NE(std::string::npos, warning.find(test.warning)) << warning;
	}
}

TEST(ScaleTest, AScaleLeavingLessThan640x480DropsToOneThatDoesNotAndSaysSo)
{
	std::string note;
	EXPECT_EQ(2, FitScale(2, 1280, 960, &note));
	// Scale one is never lowered, even when the screen is under 640x480, and it leaves no note.
	EXPECT_EQ(1, FitScale(1, 640, 400, &note));
	EXPECT_EQ("", note);
	// At 2, 1280x800 leaves 640x400, under 480 high, so it drops to 1 and the note names the
	// resolution.
	EXPECT_EQ(1, FitScale(2, 1280, 800, &note));
	EXPECT_NE(std::string::npos, note.find("1280x800")) << note;
	// At 4 or 3, 1920x1080 leaves 480x270 or 640x360, both too small; 2 leaves 960x540, so 2 is
	// kept.
	EXPECT_EQ(2, FitScale(4, 1920, 1080, &note));
}
