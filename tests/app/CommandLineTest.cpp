// The command line: help and version, a folder to start with, and folders
// that cannot be shown refused before any window opens.

#include "support/AppFixture.h"

#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

using namespace AppTest;

namespace {

struct Outcome {
	int status = -1;
	std::string out;
	std::string err;
};

class CommandLineTest : public AppFixture {
protected:
	// The program run headless (or in environment) with arguments, by a
	// root without the power to read any folder; one that starts instead of
	// refusing is ended.
	Outcome RunProgram(const std::vector<std::string>& arguments,
		const std::string& environment = "VARNEL_BACKEND=headless")
	{
		std::string command = std::string(geteuid() == 0
			? "setpriv --inh-caps=-all --bounding-set=-dac_override,-dac_read_search " : "")
			+ "env " + environment + " timeout 30 " VARNEL_PROGRAM;
		for (const std::string& argument : arguments)
			command += " '" + argument + "'";
		std::string errors = boot + "/../stderr";
		Outcome outcome;
		FILE* pipe = popen((command + " 2>" + errors).c_str(), "r");
		char buffer[4096];
		size_t count;
		while (pipe != nullptr && (count = fread(buffer, 1, sizeof(buffer), pipe)) > 0)
			outcome.out.append(buffer, count);
		int status = pipe != nullptr ? pclose(pipe) : -1;
		outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
		std::ifstream file(errors);
		outcome.err.assign(std::istreambuf_iterator<char>(file), {});
		return outcome;
	}
};

TEST_F(CommandLineTest, HelpAndVersionPrintAndExitAndWrongArgumentsAreRefused)
{
	for (const char* help : {"--help", "-h"}) {
		Outcome outcome = RunProgram({help});
		EXPECT_EQ(0, outcome.status);
		EXPECT_EQ(0u, outcome.out.rfind("Usage: varnel [FOLDER]\n", 0)) << outcome.out;
		EXPECT_EQ("", outcome.err);
	}
	Outcome version = RunProgram({"--version"});
	EXPECT_EQ(0, version.status);
	EXPECT_EQ("Varnel " VARNEL_VERSION "\n", version.out);

	Outcome unknown = RunProgram({"--frobnicate"});
	EXPECT_EQ(2, unknown.status);
	EXPECT_EQ("varnel: unknown option --frobnicate\nTry 'varnel --help'.\n", unknown.err);
	Outcome two = RunProgram({boot, home});
	EXPECT_EQ(2, two.status);
	EXPECT_NE(std::string::npos, two.err.find("one folder at most")) << two.err;
}

// Without a display (unset, empty, or naming no server; running headless
// takes asking) or given what is not a readable folder, it says why and exits.
TEST_F(CommandLineTest, WhatCannotBeShownIsRefusedWithoutAWindow)
{
	File("boot/notes.txt");
	File("boot/odd\xff\x01name");
	std::string locked = Folder("boot/locked");
	chmod(locked.c_str(), 0);
	const std::string headless = "VARNEL_BACKEND=headless";
	const struct {
		std::string environment, path, message;
	} cases[] = {
		{"-u VARNEL_BACKEND -u DISPLAY -u WAYLAND_DISPLAY", "", "no display could be opened"},
		{"-u VARNEL_BACKEND DISPLAY=", "", "no display could be opened"},
		{"-u VARNEL_BACKEND DISPLAY=:4711", "", "no display could be opened"},
		{headless, boot + "/notes.txt", boot + "/notes.txt: not a folder"},
		{headless, boot + "/odd\xff\x01name", boot + "/odd\\xff\\x01name: not a folder"},
		{headless, boot + "/gone", boot + "/gone: no such folder"},
		{headless, boot + "/notes.txt/below", boot + "/notes.txt/below: not a folder"},
		{headless, locked, locked + ": this folder cannot be read (permission denied)"},
		{headless, "/proc", "/proc: on a volume that is not a real file system"},
	};
	for (const auto& [environment, path, message] : cases) {
		Outcome outcome = RunProgram(path.empty() ? std::vector<std::string>{}
			: std::vector<std::string>{path}, environment);
		EXPECT_EQ(1, outcome.status) << environment << " " << path;
		EXPECT_EQ(0u, outcome.err.rfind("varnel: " + message, 0)) << outcome.err;
		EXPECT_EQ("", outcome.out);
	}
	chmod(locked.c_str(), 0700);
}

TEST_F(CommandLineTest, AFolderGivenIsOpenedInTheTreeAndShownAndAVolumesRootSelectsThatVolume)
{
	AddVolume(12, "data", "Data", B_FS_IS_PERSISTENT);
	Folder("data/inside");
	std::string odd = Folder("boot/home/odd\xff\x01name/deep");
	Start(odd);
	// Shown, so every folder above it is open.
	ASSERT_NE(-1, IndexOf(odd));
	EXPECT_EQ(IndexOf(odd), Locked([&] { return tree->IndexOf(tree->selected); }));
	EXPECT_EQ("Varnel  (   " + odd + "   )", Title());
	EXPECT_TRUE(Locked([&] { return tree->IsFocus(); }));
	Quit();

	Start(boot + "/../data");
	EXPECT_EQ((std::vector<std::string>{"Boot", " home", "Data", " inside"}), Rows());
	EXPECT_EQ(2, Locked([&] { return tree->IndexOf(tree->selected); }));
}

}
