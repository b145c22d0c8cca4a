// Text made fit for the display: valid UTF-8 passes unchanged, each byte
// that does not decode becomes U+FFFD. Code points read from UTF-8 and their
// lower-case forms, as matching names without regard to case needs them.

#include <gtest/gtest.h>

#include <UnicodeChar.h>

#include "Utf8.h"

using BPrivate::ValidUtf8;

namespace {

const std::string kBad = "\xef\xbf\xbd";

TEST(Utf8Test, ValidTextPassesUnchanged)
{
	for (const char* text : {"", "Varnel  (   /   )", "/home/\xc3\xa9t\xc3\xa9",
			"\xe2\x80\xa6 \xf0\x9f\x93\x81 \xf4\x8f\xbf\xbf", "already \xef\xbf\xbd"})
		EXPECT_EQ(ValidUtf8(text), text);
}

TEST(Utf8Test, EachByteThatDoesNotDecodeShowsAsOneReplacement)
{
	// A stray byte, a lone continuation, then the valid "é" that follows.
	EXPECT_EQ(ValidUtf8("bad\xffname"), "bad" + kBad + "name");
	EXPECT_EQ(ValidUtf8("\x80\xc3\xa9"), kBad + "\xc3\xa9");
	// Sequences cut short, inside the text and at its end.
	EXPECT_EQ(ValidUtf8("a\xe2\x82z"), "a" + kBad + kBad + "z");
	EXPECT_EQ(ValidUtf8("ab\xf0\x9f\x93"), "ab" + kBad + kBad + kBad);
	// Overlong forms, surrogates and code points past U+10FFFF.
	EXPECT_EQ(ValidUtf8("\xc0\xaf"), kBad + kBad);
	EXPECT_EQ(ValidUtf8("\xed\xa0\x80"), kBad + kBad + kBad);
	EXPECT_EQ(ValidUtf8("\xf4\x90\x80\x80!"), kBad + kBad + kBad + kBad + "!");
}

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
