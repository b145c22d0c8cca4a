// Every runner of the process shares one thread, which sleeps until the
// next sending is due.

#include <MessageRunner.h>

#include <OS.h>

#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

namespace {

// One scheduler for the whole process. fRunners maps each token to its runner. fDue orders tokens
// by due time, and a time may hold several tokens. The worker thread starts on the first Add.
class RunnerThread {
public:
	static RunnerThread& Default()
	{
		static RunnerThread runners;
		return runners;
	}

	// fQuitting is set under the lock so the worker sees it on waking. The worker is then joined
	// before the members go.
	~RunnerThread()
	{
		{
			std::lock_guard<std::mutex> locker(fLock);
			fQuitting = true;
		}
		fChanged.notify_one();
		if (fThread.joinable())
			fThread.join();
	}

	int32 Add(const BMessenger& target, const BMessage& message, bigtime_t interval,
		int32 count)
	{
		std::lock_guard<std::mutex> locker(fLock);
		// Tokens start at 1 and only grow, so BMessageRunner can treat any value of 0 or less as
		// no runner.
		int32 token = fNextToken++;
		// The first sending is one interval after Add. For example, an interval of 1000000 sends
		// one second later.
		bigtime_t due = system_time() + interval;
		fRunners.emplace(token, Runner{ target, message, interval, count, due });
		fDue.emplace(due, token);
		if (!fThread.joinable())
			fThread = std::thread(&RunnerThread::_Run, this);
		fChanged.notify_one();
		return token;
	}

	void Remove(int32 token)
	{
		std::lock_guard<std::mutex> locker(fLock);
		_Erase(token);
	}

private:
	struct Runner {
		BMessenger target;
		BMessage message;
		bigtime_t interval;
		int32 left;
		bigtime_t due;
	};

	// With fLock held.
	void _Erase(int32 token)
	{
		auto runner = fRunners.find(token);
		if (runner == fRunners.end())
			return;
		// Several runners may share one due time, so the range is searched for this token alone.
		auto [from, to] = fDue.equal_range(runner->second.due);
		for (auto each = from; each != to; ++each) {
			if (each->second == token) {
				fDue.erase(each);
				break;
			}
		}
		fRunners.erase(runner);
	}

	void _Run()
	{
		std::unique_lock<std::mutex> locker(fLock);
		while (!fQuitting) {
			if (fDue.empty()) {
				fChanged.wait(locker);
				continue;
			}
			bigtime_t now = system_time();
			auto next = fDue.begin();
			if (next->first > now) {
				// Woken early by Add or Remove, the loop starts over, because the earliest due
				// time may have changed.
				fChanged.wait_for(locker, std::chrono::microseconds(next->first - now));
				continue;
			}
			int32 token = next->second;
			fDue.erase(next);
			Runner& runner = fRunners.at(token);
			// These are copied before unlocking because the runner may be erased while the message
			// is sent.
			BMessenger target = runner.target;
			BMessage message = runner.message;
			// A negative count never reaches 0, so it repeats forever. A count of 3 goes 2, 1, 0,
			// and the runner is erased after the third sending.
			if (runner.left > 0)
				runner.left--;
			if (runner.left == 0) {
				fRunners.erase(token);
			} else {
				// The next due time counts from now, not from the old due time, so a late sending
				// delays the ones after it.
				runner.due = now + runner.interval;
				fDue.emplace(runner.due, token);
			}
			// Sent unlocked, so that the target may add or remove runners.
			locker.unlock();
			status_t sent = target.SendMessage(&message);
			bool gone = sent == B_BAD_PORT_ID || sent == B_BAD_HANDLER;
			locker.lock();
			// A vanished port or handler removes the runner. _Erase does nothing if the runner is
			// already gone.
			if (gone)
				_Erase(token);
		}
	}

	std::mutex fLock;
	std::condition_variable fChanged;
	std::thread fThread;
	bool fQuitting = false;
	int32 fNextToken = 1;
	std::map<int32, Runner> fRunners;
	std::multimap<bigtime_t, int32> fDue;
};

bool Acceptable(const BMessenger& target, const BMessage* message, bigtime_t interval,
	int32 count)
{
	// A count of 0 would never send, so it is refused along with a null message, a non-positive
	// interval and an invalid target.
	return message != NULL && interval > 0 && count != 0 && target.IsValid();
}

}

BMessageRunner::BMessageRunner(BMessenger target, const BMessage* message,
	bigtime_t interval, int32 count)
	: fToken(Acceptable(target, message, interval, count)
		? RunnerThread::Default().Add(target, *message, interval, count) : -1)
{
}

BMessageRunner::~BMessageRunner()
{
	if (fToken > 0)
		RunnerThread::Default().Remove(fToken);
}

status_t BMessageRunner::InitCheck() const
{
	return fToken > 0 ? B_OK : B_BAD_VALUE;
}

status_t BMessageRunner::StartSending(BMessenger target, const BMessage* message,
	bigtime_t interval, int32 count)
{
	if (!Acceptable(target, message, interval, count))
		return B_BAD_VALUE;
	// The token is dropped, so this runner stops only when its count runs out or its target is
	// gone.
	RunnerThread::Default().Add(target, *message, interval, count);
	return B_OK;
}
