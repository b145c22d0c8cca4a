/*
 * Checks folder watching: a ChangeRecorder looper receives B_NODE_MONITOR messages and turns each
 * one into a string, while the test thread creates, renames, changes and removes entries with
 * plain system calls and waits for the matching string. Watches are started and stopped with
 * watch_node and stop_watching, and the second test caps their number through an environment
 * variable.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <fcntl.h>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include <Directory.h>
#include <Looper.h>
#include <Message.h>
#include <NodeMonitor.h>

#include "StorageTestSupport.h"

using namespace StorageTest;

namespace {

// Keeps each change it hears of as "OPCODE NAME" (or "OPCODE NAME<-FROM").
class ChangeRecorder : public BLooper {
public:
	// Run starts the looper's thread right here, so messages are handled as soon as a messenger
	// targets it.
	ChangeRecorder() : BLooper("change recorder") { Run(); }

	void MessageReceived(BMessage* message) override
	{
		if (message->what != B_NODE_MONITOR)
			return BLooper::MessageReceived(message);
		// A missing opcode or name becomes 0 or an empty string; the message is still recorded.
		std::string change = std::to_string(message->GetInt32("opcode", 0)) + " "
			+ message->GetString("name", "");
		if (message->HasString("from name"))
			change += std::string("<-") + message->GetString("from name", "");
		// A message carrying an int64 "node" gets "(self)" after its name; the first test waits
		// for exactly that, with an empty name, when a watched folder itself is removed.
		if (message->HasInt64("node"))
			change += "(self)";
		std::lock_guard<std::mutex> locker(fLock);
		fChanges.push_back(change);
		fChanged.notify_all();
	}

	// Waits, at most a generous while, for that change.
	bool WaitFor(const std::string& change)
	{
		std::unique_lock<std::mutex> locker(fLock);
		// The predicate searches the whole history, so a change recorded before the wait began
		// still counts; if the change never comes, the result is false after 20 seconds.
		return fChanged.wait_for(locker, std::chrono::seconds(20), [&] {
			for (const std::string& each : fChanges) {
				if (each == change)
					return true;
			}
			return false;
		});
	}

	std::vector<std::string> Changes()
	{
		std::lock_guard<std::mutex> locker(fLock);
		// Returns a copy taken under the lock, so the caller can iterate over it while the looper
		// keeps appending.
		return fChanges;
	}

private:
	std::mutex fLock;
	std::condition_variable fChanged;
	std::vector<std::string> fChanges;
};

node_ref NodeOf(const std::string& path)
{
	node_ref node;
	BDirectory(path.c_str()).GetNodeRef(&node);
	return node;
}

// Builds the same "OPCODE NAME" form the recorder writes, so for a move the name is passed as
// "new<-" plus the old name.
std::string Change(int32 opcode, const std::string& name)
{
	return std::to_string(opcode) + " " + name;
}

}

TEST(NodeWatchTest, AWatchedFolderTellsWhatAnyProgramChangesInItUntilItIsStoppedOrGone)
{
	Scratch scratch;
	std::string folder = scratch.Folder("watched");
	std::string other = scratch.Folder("other");
	node_ref watched = NodeOf(folder);
	ChangeRecorder* recorder = new ChangeRecorder;
	BMessenger target(recorder);
	ASSERT_EQ(B_OK, watch_node(&watched, B_WATCH_DIRECTORY, target));
	// Twice is once.
	ASSERT_EQ(B_OK, watch_node(&watched, B_WATCH_DIRECTORY, target));

	// Quotes, a dollar sign, a newline and a 0xff byte in the name check that names pass through
	// byte for byte.
	std::string odd = "a \"b\" $c\nd\xff";
	{
		std::ofstream(folder + "/" + odd) << "data";
	}
	EXPECT_TRUE(recorder->WaitFor(Change(B_ENTRY_CREATED, odd)));
	EXPECT_TRUE(recorder->WaitFor(Change(B_STAT_CHANGED, odd)));
	ASSERT_EQ(0, rename((folder + "/" + odd).c_str(), (folder + "/new").c_str()));
	EXPECT_TRUE(recorder->WaitFor(Change(B_ENTRY_MOVED, "new<-" + odd)));
	ASSERT_EQ(0, chmod((folder + "/new").c_str(), 0600));
	EXPECT_TRUE(recorder->WaitFor(Change(B_STAT_CHANGED, "new")));
	// The other folder is not watched yet, so moving the file there is seen only as a removal from
	// the watched folder.
	ASSERT_EQ(0, rename((folder + "/new").c_str(), (other + "/new").c_str()));
	EXPECT_TRUE(recorder->WaitFor(Change(B_ENTRY_REMOVED, "new")));
	ASSERT_EQ(0, rename((other + "/new").c_str(), (folder + "/back").c_str()));
	EXPECT_TRUE(recorder->WaitFor(Change(B_ENTRY_CREATED, "back")));
	ASSERT_EQ(0, mkdir((folder + "/sub").c_str(), 0755));
	ASSERT_EQ(0, unlink((folder + "/back").c_str()));
	EXPECT_TRUE(recorder->WaitFor(Change(B_ENTRY_REMOVED, "back")));

	// Stopped: the other folder, still watched, shows nothing came since.
	node_ref second = NodeOf(other);
	ASSERT_EQ(B_OK, watch_node(&watched, B_STOP_WATCHING, target));
	ASSERT_EQ(B_OK, watch_node(&second, B_WATCH_DIRECTORY, target));
	std::ofstream(folder + "/unseen") << "x";
	std::ofstream(other + "/seen") << "x";
	EXPECT_TRUE(recorder->WaitFor(Change(B_STAT_CHANGED, "seen")));
	for (const std::string& change : recorder->Changes())
		EXPECT_EQ(std::string::npos, change.find("unseen"));

	// The folder itself going is told once, without a name.
	ASSERT_EQ(0, unlink((other + "/seen").c_str()));
	ASSERT_EQ(0, rmdir(other.c_str()));
	EXPECT_TRUE(recorder->WaitFor(Change(B_ENTRY_REMOVED, "(self)")));

	EXPECT_EQ(B_BAD_VALUE, watch_node(&watched, B_WATCH_STAT, target));
	stop_watching(target);
	// BLooper::Quit is called with the looper locked and deletes the looper, so recorder must not
	// be used afterwards.
	recorder->Lock();
	recorder->Quit();
}

TEST(NodeWatchTest, WatchesBeyondTheSystemsLimitAreRefused)
{
	Scratch scratch;
	ChangeRecorder* recorder = new ChangeRecorder;
	BMessenger target(recorder);
	// The limit is set before any watch here and cleared at the end, so other tests run without
	// it.
	setenv("VARNEL_MAX_WATCHES", "2", 1);
	node_ref nodes[3] = { NodeOf(scratch.Folder("a")), NodeOf(scratch.Folder("b")),
		NodeOf(scratch.Folder("c")) };
	EXPECT_EQ(B_OK, watch_node(&nodes[0], B_WATCH_DIRECTORY, target));
	EXPECT_EQ(B_OK, watch_node(&nodes[1], B_WATCH_DIRECTORY, target));
	EXPECT_EQ(B_NO_MORE_FDS, watch_node(&nodes[2], B_WATCH_DIRECTORY, target));
	stop_watching(target);
	// stop_watching freed both watches, so the third one now fits under the limit of 2.
	EXPECT_EQ(B_OK, watch_node(&nodes[2], B_WATCH_DIRECTORY, target));
	stop_watching(target);
	unsetenv("VARNEL_MAX_WATCHES");
	recorder->Lock();
	recorder->Quit();
}
