// The demo window under Xvfb with the SDL backend: the X server shows exactly
// the pixels the headless backend draws, where the window's frame says, and
// keys and clicks arrive as the platform's messages; enlarged on a
// high-density screen, each pixel shows as a block and clicks map back.

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

extern char** environ;

namespace {

constexpr int kLeft = 40;
constexpr int kTop = 30;
constexpr int kWidth = 320;
constexpr int kHeight = 200;
// Large enough for scale 2, which needs 640 by 480 points of screen.
constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 1024;
constexpr auto kPatience = std::chrono::seconds(20);

using Environment = std::map<std::string, std::string>;

std::vector<char*> MakeEnvironment(const Environment& changes, std::vector<std::string>& storage)
{
	Environment merged;
	for (char** entry = environ; *entry != nullptr; entry++) {
		std::string text(*entry);
		size_t equals = text.find('=');
		if (equals != std::string::npos)
			merged[text.substr(0, equals)] = text.substr(equals + 1);
	}
	for (const auto& change : changes) {
		if (change.second.empty())
			merged.erase(change.first);
		else
			merged[change.first] = change.second;
	}
	for (const auto& entry : merged)
		storage.push_back(entry.first + "=" + entry.second);
	std::vector<char*> pointers;
	for (std::string& entry : storage)
		pointers.push_back(entry.data());
	pointers.push_back(nullptr);
	return pointers;
}

// A child process, ended with SIGTERM when it is dropped.
class Process {
public:
	Process(std::vector<std::string> arguments, const Environment& changes,
		posix_spawn_file_actions_t* actions = nullptr)
	{
		std::vector<char*> argv;
		for (std::string& argument : arguments)
			argv.push_back(argument.data());
		argv.push_back(nullptr);
		std::vector<std::string> storage;
		std::vector<char*> envp = MakeEnvironment(changes, storage);
		if (posix_spawnp(&fPid, argv[0], actions, nullptr, argv.data(), envp.data()) != 0)
			fPid = -1;
	}

	~Process()
	{
		if (fPid > 0 && !fExited) {
			kill(fPid, SIGTERM);
			waitpid(fPid, nullptr, 0);
		}
	}

	bool Started() const { return fPid > 0; }

	// The exit status, or -1 when it did not end in time.
	int Wait(std::chrono::seconds patience)
	{
		auto deadline = std::chrono::steady_clock::now() + patience;
		while (std::chrono::steady_clock::now() < deadline) {
			int status;
			if (waitpid(fPid, &status, WNOHANG) == fPid) {
				fExited = true;
				return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
			}
			std::this_thread::sleep_for(std::chrono::milliseconds(50));
		}
		return -1;
	}

private:
	pid_t fPid = -1;
	bool fExited = false;
};

std::string Output(const std::string& command)
{
	std::string output;
	FILE* pipe = popen(command.c_str(), "r");
	if (pipe == nullptr)
		return output;
	char buffer[65536];
	size_t count;
	while ((count = fread(buffer, 1, sizeof(buffer), pipe)) > 0)
		output.append(buffer, count);
	pclose(pipe);
	return output;
}

class InterfaceE2ETest : public ::testing::Test {
protected:
	static void SetUpTestSuite()
	{
		char pattern[] = "/tmp/varnel-e2e-interface-XXXXXX";
		sHome = mkdtemp(pattern);
		// Xvfb picks a free display and writes its number once it accepts
		// connections. It keeps what is set on its root window when the
		// last client goes.
		int fds[2];
		ASSERT_EQ(pipe(fds), 0);
		posix_spawn_file_actions_t actions;
		posix_spawn_file_actions_init(&actions);
		posix_spawn_file_actions_addclose(&actions, fds[0]);
		sServer = new Process({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0",
			std::to_string(kScreenWidth) + "x" + std::to_string(kScreenHeight) + "x24",
			"-nolisten", "tcp", "-noreset"}, {}, &actions);
		posix_spawn_file_actions_destroy(&actions);
		close(fds[1]);
		// It writes the number and the newline separately: read up to the
		// newline, or it fails writing to a closed pipe.
		std::string number;
		char byte;
		while (read(fds[0], &byte, 1) == 1 && byte != '\n')
			number += byte;
		close(fds[0]);
		ASSERT_TRUE(sServer->Started());
		ASSERT_FALSE(number.empty()) << "Xvfb did not start";
		sDisplay = ":" + number;
	}

	static void TearDownTestSuite()
	{
		delete sServer;
		sServer = nullptr;
		std::error_code ignored;
		std::filesystem::remove_all(sHome, ignored);
	}

	// The desktop's own scale is left out unless a test sets it.
	Environment Children(const char* backend) const
	{
		return {{"VARNEL_BACKEND", backend}, {"HOME", sHome}, {"VARNEL_SCALE", ""},
			{"GDK_SCALE", ""},
			{"XDG_CACHE_HOME", sHome + "/cache"}, {"XDG_CONFIG_HOME", sHome + "/config"},
			{"XDG_DATA_HOME", sHome + "/data"},
			{"DISPLAY", strcmp(backend, "sdl") == 0 ? sDisplay : ""}};
	}

	std::string OnDisplay(const std::string& command) const
	{
		return Output("DISPLAY=" + sDisplay + " " + command + " 2>/dev/null");
	}

	// The window's area of the X screen as RGB rows, the window being
	// shown scale times larger; with every block of scale x scale pixels
	// of one colour, that colour, else "".
	std::string WindowPixels(int scale = 1) const
	{
		std::string screen = OnDisplay("import -window root -depth 8 rgb:-");
		if (screen.size() != size_t(kScreenWidth) * kScreenHeight * 3)
			return "";
		std::string window;
		for (int y = kTop * scale; y < (kTop + kHeight) * scale; y += scale) {
			for (int x = kLeft * scale; x < (kLeft + kWidth) * scale; x += scale) {
				std::string pixel = screen.substr((size_t(y) * kScreenWidth + x) * 3, 3);
				for (int i = 0; i < scale * scale; i++) {
					size_t at = (size_t(y + i / scale) * kScreenWidth + x + i % scale) * 3;
					if (screen.compare(at, 3, pixel) != 0)
						return "";
				}
				window += pixel;
			}
		}
		return window;
	}

	// The frame that the headless backend draws of the demo window.
	std::string HeadlessFrame() const
	{
		std::string dump = sHome + "/headless.rgb";
		Process headless({INTERFACE_DEMO, "--dump", dump}, Children("headless"));
		if (headless.Wait(kPatience) != 0)
			return "";
		std::ifstream file(dump, std::ios::binary);
		return std::string((std::istreambuf_iterator<char>(file)), {});
	}

	std::string WindowId() const
	{
		std::string id = OnDisplay("timeout 20 xdotool search --sync --name '^Interface demo$'");
		return id.substr(0, id.find('\n'));
	}

	// Waits until read() gives what check accepts; last is the last reading.
	static bool WaitFor(const std::function<std::string()>& read,
		const std::function<bool(const std::string&)>& check, std::string* last = nullptr)
	{
		auto deadline = std::chrono::steady_clock::now() + kPatience;
		std::string value;
		while (std::chrono::steady_clock::now() < deadline) {
			value = read();
			if (check(value))
				return true;
			std::this_thread::sleep_for(std::chrono::milliseconds(200));
		}
		if (last != nullptr)
			*last = value;
		return false;
	}

	// Waits until the window shows what check accepts.
	bool WaitForPixels(const std::function<bool(const std::string&)>& check,
		std::string* last = nullptr, int scale = 1) const
	{
		return WaitFor([this, scale] { return WindowPixels(scale); }, check, last);
	}

	static std::string PixelAt(const std::string& pixels, int x, int y)
	{
		size_t at = (size_t(y) * kWidth + x) * 3;
		return pixels.size() >= at + 3 ? pixels.substr(at, 3) : "";
	}

	static std::string sDisplay;
	static std::string sHome;
	static Process* sServer;
};

std::string InterfaceE2ETest::sDisplay;
std::string InterfaceE2ETest::sHome;
Process* InterfaceE2ETest::sServer = nullptr;

TEST_F(InterfaceE2ETest, TheXServerShowsTheHeadlessFrameAndInputArrives)
{
	std::string expected = HeadlessFrame();
	ASSERT_EQ(expected.size(), size_t(kWidth) * kHeight * 3);

	Process demo({INTERFACE_DEMO}, Children("sdl"));
	ASSERT_TRUE(demo.Started());
	std::string shown;
	bool same = WaitForPixels([&](const std::string& pixels) { return pixels == expected; },
		&shown);
	if (!same) {
		int differing = 0;
		for (size_t i = 0; i + 3 <= shown.size(); i += 3)
			differing += shown.compare(i, 3, expected, i, 3) != 0;
		FAIL() << "the screen shows " << shown.size() / 3 << " pixels of the window, "
			<< differing << " of them unlike the headless frame";
	}

	std::string id = WindowId();
	ASSERT_FALSE(id.empty());
	std::string geometry = OnDisplay("xdotool getwindowgeometry " + id);
	EXPECT_NE(geometry.find("Position: 40,30"), std::string::npos) << geometry;
	EXPECT_NE(geometry.find("Geometry: 320x200"), std::string::npos) << geometry;

	// F5 marks a red square; a double click a blue one where it happened.
	OnDisplay("xdotool windowfocus --sync " + id + " key F5");
	EXPECT_TRUE(WaitForPixels([](const std::string& pixels) {
		return PixelAt(pixels, 290, 160) == std::string("\xff\x00\x00", 3);
	}));
	OnDisplay("xdotool mousemove --sync " + std::to_string(kLeft + 150) + " "
		+ std::to_string(kTop + 150) + " click --repeat 2 --delay 50 1");
	EXPECT_TRUE(WaitForPixels([](const std::string& pixels) {
		return PixelAt(pixels, 150, 150) == std::string("\x00\x00\xff", 3)
			&& PixelAt(pixels, 153, 150) != std::string("\x00\x00\xff", 3);
	}));

	// A title that is not UTF-8 reaches the X server, the byte that does not
	// decode as U+FFFD.
	OnDisplay("xdotool windowfocus --sync " + id + " key t");
	const std::string wanted = "_NET_WM_NAME = \"Interface demo bad\xef\xbf\xbdname\"\n";
	std::string title;
	EXPECT_TRUE(WaitFor(
		[&] { return OnDisplay("LC_ALL=C.UTF-8 xprop -notype -id " + id + " _NET_WM_NAME"); },
		[&](const std::string& name) { return name == wanted; }, &title)) << title;

	// Escape (raw key 1) quits.
	OnDisplay("xdotool windowfocus --sync " + id + " key Escape");
	EXPECT_EQ(demo.Wait(kPatience), 0);
}

TEST_F(InterfaceE2ETest, AScaledWindowShowsEachPixelAsABlockAndClicksLandWhereTheyWould)
{
	std::string expected = HeadlessFrame();
	ASSERT_EQ(expected.size(), size_t(kWidth) * kHeight * 3);

	Environment twice = Children("sdl");
	twice["VARNEL_SCALE"] = "2";
	twice["GDK_SCALE"] = "3";
	Process demo({INTERFACE_DEMO}, twice);
	ASSERT_TRUE(demo.Started());
	EXPECT_TRUE(WaitForPixels([&](const std::string& pixels) { return pixels == expected; },
		nullptr, 2)) << "the screen does not show the frame in blocks of 2 x 2";
	std::string id = WindowId();
	ASSERT_FALSE(id.empty());
	std::string geometry = OnDisplay("xdotool getwindowgeometry " + id);
	EXPECT_NE(geometry.find("Position: 80,60"), std::string::npos) << geometry;
	EXPECT_NE(geometry.find("Geometry: 640x400"), std::string::npos) << geometry;

	// A double click on the lower right screen pixel of the frame's pixel
	// (150, 150) reaches the view at (150, 150).
	OnDisplay("xdotool mousemove --sync " + std::to_string(2 * (kLeft + 150) + 1) + " "
		+ std::to_string(2 * (kTop + 150) + 1) + " click --repeat 2 --delay 50 1");
	EXPECT_TRUE(WaitForPixels([](const std::string& pixels) {
		return PixelAt(pixels, 152, 152) == std::string("\x00\x00\xff", 3)
			&& PixelAt(pixels, 153, 152) != std::string("\x00\x00\xff", 3)
			&& PixelAt(pixels, 152, 153) != std::string("\x00\x00\xff", 3);
	}, nullptr, 2));
	OnDisplay("xdotool windowfocus --sync " + id + " key Escape");
	EXPECT_EQ(demo.Wait(kPatience), 0);

	// Without a setting of its own, the desktop's resources decide.
	OnDisplay("xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER 'Xft.dpi:\t192'");
	Process desktop({INTERFACE_DEMO}, Children("sdl"));
	id = WindowId();
	OnDisplay("xprop -root -remove RESOURCE_MANAGER");
	ASSERT_FALSE(id.empty());
	geometry = OnDisplay("xdotool getwindowgeometry " + id);
	EXPECT_NE(geometry.find("Geometry: 640x400"), std::string::npos) << geometry;
}

}
