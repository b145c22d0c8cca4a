// Code points read from UTF-8 and their lower-case forms, as matching names
// without regard to case needs them.

#include <gtest/gtest.h>

#include <UnicodeChar.h>

namespace {

TEST(UnicodeCharTest, ReadsCodePointsInTurnAndLowersLettersOfAnyScript)
{
	const char* text = "A\xc3\x89\xce\xa3\xe2\x98\xba\xff";
	std::vector<uint32> read;
	while (uint32 c = BUnicodeChar::FromUTF8(&text))
		read.push_back(BUnicodeChar::ToLower(c));
	// A, É, Σ, ☺ and a byte that begins nothing.
	EXPECT_EQ((std::vector<uint32>{ 'a', 0xe9, 0x3c3, 0x263a, 0xfffd }), read);
	EXPECT_EQ('\0', *text);
}

}
