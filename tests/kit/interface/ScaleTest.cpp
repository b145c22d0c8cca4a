// The SDL backend's choice of how much to enlarge the interface.

#include <gtest/gtest.h>

#include "SdlScale.h"

using BPrivate::ChooseScale;
using BPrivate::FitScale;

TEST(ScaleTest, OwnSettingFirstThenTheDesktopsScaleThenItsResolution)
{
	std::string warning;
	EXPECT_EQ(2, ChooseScale("2", "3", 288, &warning));
	EXPECT_EQ(3, ChooseScale(nullptr, "3", 192, &warning));
	EXPECT_EQ(3, ChooseScale("", "3", 192, &warning));
	EXPECT_EQ(1, ChooseScale("1", nullptr, 192, &warning));
	EXPECT_EQ(2, ChooseScale(nullptr, nullptr, 144, &warning));
	EXPECT_EQ(1, ChooseScale(nullptr, nullptr, 143, &warning));
	EXPECT_EQ(3, ChooseScale(nullptr, "", 288, &warning));
	EXPECT_EQ(4, ChooseScale(nullptr, nullptr, 2000, &warning));
	EXPECT_EQ(1, ChooseScale(nullptr, nullptr, 0, &warning));
	EXPECT_EQ("", warning);
}

TEST(ScaleTest, AScaleLeavingLessThan640x480DropsToOneThatDoesNotAndSaysSo)
{
	std::string note;
	EXPECT_EQ(2, FitScale(2, 1280, 960, &note));
	EXPECT_EQ(1, FitScale(1, 640, 400, &note));
	EXPECT_EQ("", note);
	EXPECT_EQ(1, FitScale(2, 1280, 800, &note));
	EXPECT_NE(std::string::npos, note.find("1280x800")) << note;
	EXPECT_EQ(2, FitScale(4, 1920, 1080, &note));
}

TEST(ScaleTest, ASettingThatIsNoWholeNumberInRangeGivesOneAndSaysSo)
{
	for (const char* bad : {"0", "5", "-2", "2.5", "two", "2x"}) {
		std::string warning;
		EXPECT_EQ(1, ChooseScale(bad, "2", 192, &warning)) << bad;
		EXPECT_NE(std::string::npos, warning.find(std::string("VARNEL_SCALE=") + bad))
			<< warning;
	}
	std::string warning;
	EXPECT_EQ(1, ChooseScale(nullptr, "big", 192, &warning));
	EXPECT_NE(std::string::npos, warning.find("GDK_SCALE=big")) << warning;
}
