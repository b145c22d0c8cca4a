#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <fnmatch.h>
#include <gio/gio.h>

#include <MimeType.h>

#include "MimeGlobs.h"

#include "TypeTestSupport.h"

using TypeTest::Scratch;

// Guesses from names are checked against GIO's below.
TEST(MimeTypeTest, GuessesFromTheBytesAndDescribesKnownTypesOnly)
{
	BMimeType type;
	const char pdf[] = "%PDF-1.4\n";
	ASSERT_EQ(B_OK, BMimeType::GuessMimeType(pdf, int32(sizeof(pdf) - 1), &type));
	EXPECT_STREQ("application/pdf", type.Type());
	ASSERT_EQ(B_OK, BMimeType::GuessMimeType(NULL, 0, &type));
	EXPECT_STREQ("application/x-zerosize", type.Type());

	EXPECT_EQ(B_BAD_VALUE, BMimeType::GuessMimeType((const char*)NULL, &type));
	EXPECT_EQ(B_BAD_VALUE, BMimeType::GuessMimeType(NULL, 4, &type));
	EXPECT_EQ(B_BAD_VALUE, BMimeType::GuessMimeType(pdf, 4, NULL));

	char description[B_MIME_TYPE_LENGTH];
	EXPECT_EQ(B_OK, BMimeType("application/x-vnd.be-directory")
		.GetShortDescription(description));
	EXPECT_STREQ("Folder", description);
	EXPECT_EQ(B_OK, BMimeType("application/x-vnd.Be-volume")
		.GetLongDescription(description));
	EXPECT_STREQ("Volume", description);

	// The database's comment, capitalised for the short form.
	EXPECT_EQ(B_OK, BMimeType("TEXT/plain").GetShortDescription(description));
	EXPECT_STREQ("Plain text document", description);
	EXPECT_EQ(B_OK, BMimeType("text/plain").GetLongDescription(description));
	EXPECT_STREQ("plain text document", description);
	// An alias is described as the type it stands for.
	EXPECT_EQ(B_OK, BMimeType("application/x-gzip")
		.GetShortDescription(description));

	strcpy(description, "kept");
	EXPECT_EQ(B_ENTRY_NOT_FOUND, BMimeType("application/x-varnel-unheard-of")
		.GetShortDescription(description));
	EXPECT_STREQ("kept", description);
	EXPECT_EQ(B_NO_INIT, BMimeType("bad/").GetShortDescription(description));
	EXPECT_EQ(B_BAD_VALUE, BMimeType("text/plain").GetShortDescription(NULL));
}

TEST(MimeTypeTest, AcceptsOnlyWellFormedTypes)
{
	for (const char* valid : {"text/plain", "text",
			"application/x-vnd.be-directory", "Application/X-Foo+XML"})
		EXPECT_TRUE(BMimeType::IsValid(valid)) << valid;
	std::string tooLong = "text/" + std::string(B_MIME_TYPE_LENGTH, 'a');
	for (const char* invalid : {"", "/plain", "text/", "text/plain/x",
			"text/pl ain", "text/plain;charset=utf-8", "te\"xt/plain",
			"text/pl\xc3\xa4in", "text/\n", tooLong.c_str()})
		EXPECT_FALSE(BMimeType::IsValid(invalid)) << invalid;
	EXPECT_FALSE(BMimeType::IsValid(NULL));

	BMimeType type("text/plain");
	EXPECT_EQ(B_BAD_VALUE, type.SetTo("text/"));
	EXPECT_EQ(B_BAD_VALUE, type.InitCheck());
	EXPECT_EQ(NULL, type.Type());
	EXPECT_TRUE(type == BMimeType());

	EXPECT_EQ(B_OK, type.SetTo("Text/Plain"));
	EXPECT_STREQ("Text/Plain", type.Type());
	EXPECT_TRUE(type == "text/PLAIN");
	EXPECT_TRUE(type == BMimeType("TEXT/plain"));
	EXPECT_FALSE(type == "text/plain2");
	EXPECT_FALSE(type == BMimeType());
	EXPECT_EQ(B_OK, type.SetTo(type.Type()));
	EXPECT_STREQ("Text/Plain", type.Type());
}

// Names are typed as GIO types them, though names that no pattern of the
// database can match are answered without asking it: one name for each
// pattern of the system's database, in its own case and in capitals, then
// names that match none.
TEST(MimeTypeTest, GuessesFromNamesAsGioDoesWhetherOrNotItIsAsked)
{
	std::vector<std::string> names = {"file2", "holiday-2026", "notes", "a.b.c.zzz",
		"\xc3\x9cml\xc3\xa4ut", "x.TXT", "Makefile", "README.md", "libfoo.so.1", "page.3",
		"CORE", ".hidden", "tail~", "dir/name.txt"};
	std::ifstream globs("/usr/share/mime/globs2");
	ASSERT_TRUE(globs) << "the shared MIME database is installed";
	std::string line;
	size_t patterns = 0;
	while (std::getline(globs, line)) {
		if (line.empty() || line[0] == '#')
			continue;
		std::string pattern = line.substr(line.find(':', line.find(':') + 1) + 1);
		pattern = pattern.substr(0, pattern.find(':'));
		std::string name;
		for (size_t i = 0; i < pattern.size(); i++) {
			if (pattern[i] == '*')
				name += "x";
			else if (pattern[i] == '?')
				name += "q";
			else if (pattern[i] == '[') {
				name += pattern[i + 1] == '!' ? '~' : pattern[i + 1];
				i = pattern.find(']', i + 2);
			} else
				name += pattern[i];
		}
		if (fnmatch(pattern.c_str(), name.c_str(), FNM_CASEFOLD) != 0)
			continue;
		patterns++;
		EXPECT_TRUE(BPrivate::NameMayHaveType(name.c_str())) << pattern << " " << name;
		names.push_back(name);
		for (char& c : name)
			c = toupper(c);
		names.push_back(name);
	}
	EXPECT_GT(patterns, 500u);

	for (const std::string& name : names) {
		gboolean uncertain;
		gchar* gio = g_content_type_guess(name.c_str(), nullptr, 0, &uncertain);
		BMimeType type;
		EXPECT_EQ(B_OK, BMimeType::GuessMimeType(name.c_str(), &type));
		EXPECT_STREQ(gio, type.Type()) << name;
		g_free(gio);
	}
	EXPECT_FALSE(BPrivate::NameMayHaveType("file2"));
}

// GIO reads the folders of applications once per process: the child of a
// death test starts afresh with the test's own. The child runs this body
// again in a process of its own and finds the parent's folder through the
// environment; it leaves the folder in place, since removing what GIO
// watches makes GIO's own thread reload it as the child ends. The parent
// removes it.
TEST(MimeTypeDeathTest, TheUsersOwnDefaultsAndPatternsCount)
{
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	const char* const kRootVariable = "VARNEL_DEATH_TEST_ROOT";
	std::optional<Scratch> parentRoot;
	if (getenv(kRootVariable) == nullptr) {
		parentRoot.emplace();
		setenv(kRootVariable, parentRoot->Path().c_str(), 1);
	}
	std::string rootPath = getenv(kRootVariable);
	auto check = [&] {
		StorageTest::PrivateHome home("home", rootPath);
		const Scratch& root = home.Root();
		root.Folder("home/.local/share/applications");
		for (const char* app : {"varnel-text", "varnel-files"}) {
			root.File(std::string("home/.local/share/applications/") + app
				+ ".desktop", "[Desktop Entry]\nType=Application\nName=x\n"
				"Exec=true %f\nMimeType=text/plain;inode/directory;\n");
		}
		// A name with no suffix that only the user's own database types.
		root.Folder("home/.local/share/mime/packages");
		root.File("home/.local/share/mime/packages/notes.xml", "<?xml version=\"1.0\"?>\n"
			"<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">"
			"<mime-type type=\"text/x-varnel-notes\"><glob pattern=\"varnel-notes\"/>"
			"</mime-type></mime-info>\n");
		const std::string update = "update-mime-database '" + root / "home/.local/share/mime"
			+ "' > /dev/null 2>&1";
		if (system(update.c_str()) != 0)
			return false;
		root.File("home/.config/mimeapps.list", "[Default Applications]\n"
			"text/plain=varnel-text.desktop\n"
			"inode/directory=varnel-files.desktop\n");

		char app[B_MIME_TYPE_LENGTH];
		bool text = BMimeType("Text/Plain").GetPreferredApp(app) == B_OK
			&& strcmp(app, "varnel-text.desktop") == 0;
		bool folder = BMimeType("application/x-vnd.be-directory")
			.GetPreferredApp(app) == B_OK
			&& strcmp(app, "varnel-files.desktop") == 0;
		bool none = BMimeType("application/x-varnel-unheard-of")
			.GetPreferredApp(app) == B_ENTRY_NOT_FOUND;
		BMimeType type;
		bool userPattern = BMimeType::GuessMimeType("varnel-notes", &type) == B_OK
			&& type == "text/x-varnel-notes";
		return text && folder && none && userPattern;
	};
	EXPECT_EXIT(exit(check() ? 0 : 1), testing::ExitedWithCode(0), "");
	unsetenv(kRootVariable);
}
