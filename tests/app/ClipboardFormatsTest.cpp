// The clipboard's formats for files, as other file managers write them.

#include <gtest/gtest.h>

#include <Message.h>
#include <TypeConstants.h>

#include "panes/GvClipboard.h"

namespace {

BMessage Holding(const char* type, const std::string& bytes)
{
	// Offers the bytes under one MIME type, as a program that writes a single format would.
	BMessage data;
	data.AddData(type, B_MIME_TYPE, bytes.data(), bytes.size());
	return data;
}

GvClipboard::Contents Decoded(const BMessage& data)
{
	// Decode's return value is ignored; only the contents are compared.
	GvClipboard::Contents contents;
	GvClipboard::Decode(&data, &contents);
	return contents;
}

using Paths = std::vector<std::string>;

}

TEST(ClipboardFormats, AnyNameMakesTheRoundTripThroughEachFormat)
{
	// Invalid UTF-8, shell metacharacters, a newline and an accented letter must all survive
	// encoding.
	Paths paths = {"/tmp/a b/\xff\xfe", "/tmp/q'$`\"%#?", "/tmp/line\nbreak", "/tmp/caf\xc3\xa9"};
	for (bool cut : {false, true}) {
		BMessage all;
		GvClipboard::Encode(paths, cut, &all);
		EXPECT_EQ(paths, Decoded(all).paths);
		EXPECT_EQ(cut, Decoded(all).cut);
		// Each format alone, as a program that offers only it.
		for (const char* type : {"x-special/gnome-copied-files", "text/uri-list"}) {
			const void* bytes;
			ssize_t size;
			ASSERT_EQ(B_OK, all.FindData(type, B_MIME_TYPE, &bytes, &size));
			BMessage alone = Holding(type, std::string(static_cast<const char*>(bytes), size));
			EXPECT_EQ(paths, Decoded(alone).paths) << type;
		}
	}
	// A space becomes %20 and raw bytes become uppercase %FF and %FE.
	EXPECT_EQ("file:///tmp/a%20b/%FF%FE", GvClipboard::FileUri(paths[0]));
}

TEST(ClipboardFormats, OtherProgramsVariantsAreReadAndWhatIsNotALocalFileIsRefused)
{
	// Trailing line ends, CRLF, comments, the short and the localhost forms.
	EXPECT_EQ((Paths{"/a", "/b c"}),
		Decoded(Holding("x-special/gnome-copied-files", "cut\r\nfile:///a\r\nfile:/b%20c\r\n")).paths);
	GvClipboard::Contents listed = Decoded(Holding("text/uri-list",
		"# comment\r\nfile://localhost/a\r\nhttp://example.org/x\r\nfile://elsewhere/b\r\n"
		"file:///bad%zz\r\nfile:///nul%00\r\n"));
	EXPECT_EQ(Paths{"/a"}, listed.paths);
	// Refused lines are kept as written: another scheme, another host, a bad escape, and an
	// escaped zero byte.
	EXPECT_EQ((Paths{"http://example.org/x", "file://elsewhere/b", "file:///bad%zz",
		"file:///nul%00"}), listed.refused);
	BMessage kdeCut = Holding("text/uri-list", "file:///a\r\n");
	// A "1" in the KDE cut marker makes the contents a cut.
	kdeCut.AddData("application/x-kde-cutselection", B_MIME_TYPE, "1", 1);
	EXPECT_TRUE(Decoded(kdeCut).cut);

	// Text names files only when each line is a path or a file's URI.
	EXPECT_EQ((Paths{"/a", "/b"}), Decoded(Holding("text/plain", "/a\nFILE:///b\n")).paths);
	GvClipboard::Contents text;
	BMessage words = Holding("text/plain", "/a\nsome words");
	// One line that is neither a path nor a file URI makes Decode fail and leaves no paths.
	EXPECT_FALSE(GvClipboard::Decode(&words, &text));
	EXPECT_TRUE(text.paths.empty());
	BMessage unknown = Holding("x-special/gnome-copied-files", "paste\nfile:///a");
	// An unknown first-line verb such as "paste" rejects the whole gnome list.
	EXPECT_FALSE(GvClipboard::Decode(&unknown, &text));
}
