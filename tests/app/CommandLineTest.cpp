// The command line: help and version, a folder to start with, and folders
// that cannot be shown refused before any window opens.

#include "support/AppFixture.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace AppTest;

namespace {

struct Outcome {
	int status = -1;
	std::string out;
	std::string err;
};

std::string ReadAll(int fd)
{
	std::string text;
	char buffer[4096];
	ssize_t count;
	while ((count = read(fd, buffer, sizeof(buffer))) > 0)
		text.append(buffer, count);
	close(fd);
	return text;
}

// The program run with one argument, headless; as a user without root's
// power to read any folder. One that starts instead of refusing is ended.
Outcome RunProgram(const std::vector<std::string>& arguments)
{
	int out[2];
	int err[2];
	if (pipe(out) != 0 || pipe(err) != 0)
		return {};
	pid_t child = fork();
	if (child == 0) {
		dup2(out[1], 1);
		dup2(err[1], 2);
		close(out[0]);
		close(err[0]);
		prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE, 0, 0, 0);
		prctl(PR_CAPBSET_DROP, CAP_DAC_READ_SEARCH, 0, 0, 0);
		std::vector<char*> argv = {const_cast<char*>(VARNEL_PROGRAM)};
		for (const std::string& argument : arguments)
			argv.push_back(const_cast<char*>(argument.c_str()));
		argv.push_back(nullptr);
		setenv("VARNEL_BACKEND", "headless", 1);
		execv(VARNEL_PROGRAM, argv.data());
		_exit(127);
	}
	close(out[1]);
	close(err[1]);
	std::thread guard([child] {
		for (int i = 0; i < 300; i++) {
			if (kill(child, 0) != 0)
				return;
			std::this_thread::sleep_for(std::chrono::milliseconds(100));
		}
		kill(child, SIGKILL);
	});
	Outcome outcome;
	outcome.out = ReadAll(out[0]);
	outcome.err = ReadAll(err[0]);
	int status;
	waitpid(child, &status, 0);
	guard.join();
	outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
	return outcome;
}

class CommandLineTest : public AppFixture {
};

TEST_F(CommandLineTest, HelpAndVersionPrintAndExit)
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

TEST_F(CommandLineTest, WhatIsNotAReadableFolderIsRefusedWithoutAWindow)
{
	File("boot/notes.txt");
	File("boot/odd\xff\x01name");
	std::string locked = Folder("boot/locked");
	chmod(locked.c_str(), 0);
	const std::pair<std::string, std::string> cases[] = {
		{boot + "/notes.txt", boot + "/notes.txt: not a folder"},
		{boot + "/odd\xff\x01name", boot + "/odd\\xff\\x01name: not a folder"},
		{boot + "/gone", boot + "/gone: no such folder"},
		{boot + "/notes.txt/below", boot + "/notes.txt/below: not a folder"},
		{locked, locked + ": this folder cannot be read (permission denied)"},
		{"/proc", "/proc: on a volume that is not a real file system"},
	};
	for (const auto& [path, message] : cases) {
		Outcome outcome = RunProgram({path});
		EXPECT_EQ(1, outcome.status) << path;
		EXPECT_EQ(0u, outcome.err.rfind("varnel: " + message, 0)) << outcome.err;
		EXPECT_EQ("", outcome.out);
	}
	chmod(locked.c_str(), 0700);
}

TEST_F(CommandLineTest, AFolderGivenIsOpenedInTheTreeAndShown)
{
	std::string odd = Folder("boot/home/odd\xff\x01name/deep");
	Start(odd);

	// Shown, so every folder above it is open.
	ASSERT_NE(-1, IndexOf(odd));
	EXPECT_EQ(IndexOf(odd), Locked([&] { return tree->IndexOf(tree->selected); }));
	EXPECT_EQ("Varnel  (   " + odd + "   )", Title());
	EXPECT_TRUE(Locked([&] { return tree->IsFocus(); }));
}

TEST_F(CommandLineTest, AVolumesRootGivenSelectsThatVolume)
{
	AddVolume(12, "data", "Data", B_FS_IS_PERSISTENT);
	Folder("data/inside");
	Start(boot + "/../data");

	EXPECT_EQ((std::vector<std::string>{"Boot", " home", "Data", " inside"}), Rows());
	EXPECT_EQ(2, Locked([&] { return tree->IndexOf(tree->selected); }));
}

}
