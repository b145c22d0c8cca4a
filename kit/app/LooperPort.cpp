#include "LooperPort.h"

#include <algorithm>
#include <chrono>

#include <Message.h>
#include <OS.h>

#include "AppMainLoop.h"
#include "Waiting.h"

namespace BPrivate {

namespace {

std::atomic<uint64> sBusyCount{0};

CountSignal& Idle()
{
	static CountSignal* signal = new CountSignal;
	return *signal;
}

void NotifyBusy()
{
	sBusyCount.fetch_add(1);
}

void NotifyIdle()
{
	CountSignal& idle = Idle();
	{
		std::lock_guard<std::mutex> lock(idle.mutex);
		idle.count++;
	}
	idle.changed.notify_all();
}

}

uint64 BusyCount()
{
	return sBusyCount.load();
}

uint64 IdleCount()
{
	CountSignal& idle = Idle();
	std::lock_guard<std::mutex> lock(idle.mutex);
	return idle.count;
}

void WaitForIdleChange(uint64 seen, bigtime_t timeout)
{
	CountSignal& idle = Idle();
	std::unique_lock<std::mutex> lock(idle.mutex);
	WaitWithTimeout(idle.changed, lock, timeout, [&] { return idle.count != seen; });
}

LooperPort::LooperPort(BLooper* looper, int32 token)
	: fToken(token), fLooper(looper)
{
}

BLooper* LooperPort::Looper() const
{
	std::lock_guard<std::mutex> lock(fMutex);
	return fLooper;
}

void LooperPort::ForgetLooper()
{
	std::lock_guard<std::mutex> lock(fMutex);
	fLooper = nullptr;
}

status_t LooperPort::Post(std::unique_ptr<BMessage> message)
{
	{
		std::lock_guard<std::mutex> lock(fMutex);
		if (fClosed)
			return B_BAD_PORT_ID;
		fQueue.push_back(std::move(message));
	}
	NotifyBusy();
	fQueueChanged.notify_one();
	if (fWakesMainLoop)
		WakeMainLoop();
	return B_OK;
}

status_t LooperPort::PostAt(std::unique_ptr<BMessage> message, bigtime_t when)
{
	{
		std::lock_guard<std::mutex> lock(fMutex);
		if (fClosed)
			return B_BAD_PORT_ID;
		fHeld.emplace(when, std::move(message));
	}
	NotifyBusy();
	// The looper may be asleep until later than when.
	fQueueChanged.notify_one();
	return B_OK;
}

void LooperPort::_QueueDue()
{
	const bigtime_t now = system_time();
	while (!fHeld.empty() && fHeld.begin()->first <= now) {
		fQueue.push_back(std::move(fHeld.begin()->second));
		fHeld.erase(fHeld.begin());
	}
}

std::unique_ptr<BMessage> LooperPort::Next(bigtime_t timeout)
{
	constexpr bigtime_t kForever = 1LL << 62;
	const bigtime_t deadline = timeout >= kForever ? kForever : system_time() + timeout;
	std::unique_lock<std::mutex> lock(fMutex);
	for (;;) {
		_QueueDue();
		if (!fQueue.empty() || fClosed || fStopRequested)
			break;
		const bigtime_t wake = fHeld.empty() ? deadline
			: std::min(deadline, fHeld.begin()->first);
		const bigtime_t now = system_time();
		if (wake <= now) {
			if (wake == deadline)
				break;
			continue;
		}
		if (wake >= kForever)
			fQueueChanged.wait(lock);
		else
			fQueueChanged.wait_for(lock, std::chrono::microseconds(wake - now));
	}
	if (fQueue.empty() || fClosed || fStopRequested)
		return nullptr;
	std::unique_ptr<BMessage> message = std::move(fQueue.front());
	fQueue.pop_front();
	fDispatching = true;
	return message;
}

void LooperPort::DoneDispatching()
{
	{
		std::lock_guard<std::mutex> lock(fMutex);
		fDispatching = false;
	}
	NotifyIdle();
}

int32 LooperPort::CountMessages() const
{
	std::lock_guard<std::mutex> lock(fMutex);
	return static_cast<int32>(fQueue.size());
}

void LooperPort::Close()
{
	std::deque<std::unique_ptr<BMessage>> dropped;
	std::multimap<bigtime_t, std::unique_ptr<BMessage>> droppedHeld;
	{
		std::lock_guard<std::mutex> lock(fMutex);
		if (fClosed)
			return;
		fClosed = true;
		dropped.swap(fQueue);
		droppedHeld.swap(fHeld);
	}
	fQueueChanged.notify_all();
	fLockFree.notify_all();
	NotifyIdle();
	// The dropped messages die here, outside the mutex: a waiting sender
	// learns that no reply will come.
}

bool LooperPort::IsClosed() const
{
	std::lock_guard<std::mutex> lock(fMutex);
	return fClosed;
}

void LooperPort::RequestStop()
{
	{
		std::lock_guard<std::mutex> lock(fMutex);
		fStopRequested = true;
	}
	fQueueChanged.notify_all();
	if (fWakesMainLoop)
		WakeMainLoop();
}

bool LooperPort::IsStopRequested() const
{
	std::lock_guard<std::mutex> lock(fMutex);
	return fStopRequested;
}

status_t LooperPort::Lock(bigtime_t timeout)
{
	const thread_id self = find_thread(NULL);
	std::unique_lock<std::mutex> lock(fMutex);
	if (fOwner == self) {
		fLockCount++;
		return B_OK;
	}
	const bool free = WaitWithTimeout(fLockFree, lock, timeout,
		[this] { return fOwner < 0 || fClosed; });
	if (fClosed)
		return B_BAD_VALUE;
	if (!free)
		return B_TIMED_OUT;
	fOwner = self;
	fLockCount = 1;
	return B_OK;
}

void LooperPort::Unlock()
{
	std::lock_guard<std::mutex> lock(fMutex);
	if (fOwner != find_thread(NULL) || --fLockCount > 0)
		return;
	fOwner = -1;
	fLockFree.notify_one();
}

void LooperPort::ReleaseConstructionLock()
{
	std::lock_guard<std::mutex> lock(fMutex);
	if (fLockCount == 0 || --fLockCount > 0)
		return;
	fOwner = -1;
	fLockFree.notify_one();
}

bool LooperPort::IsLockedByCaller() const
{
	std::lock_guard<std::mutex> lock(fMutex);
	return fOwner == find_thread(NULL);
}

thread_id LooperPort::LockingThread() const
{
	std::lock_guard<std::mutex> lock(fMutex);
	return fOwner;
}

int32 LooperPort::CountLocks() const
{
	std::lock_guard<std::mutex> lock(fMutex);
	return fLockCount;
}

void LooperPort::SetThread(thread_id thread)
{
	std::lock_guard<std::mutex> lock(fMutex);
	fThread = thread;
}

thread_id LooperPort::Thread() const
{
	std::lock_guard<std::mutex> lock(fMutex);
	return fThread;
}

void LooperPort::SetRunning(bool running)
{
	{
		std::lock_guard<std::mutex> lock(fMutex);
		fRunning = running;
	}
	running ? NotifyBusy() : NotifyIdle();
}

bool LooperPort::IsIdle() const
{
	std::lock_guard<std::mutex> lock(fMutex);
	if (fModalDepth > 0)
		return true;
	return !fDispatching && (fClosed || !fRunning || (fQueue.empty() && fHeld.empty()));
}

void LooperPort::EnterModal()
{
	{
		std::lock_guard<std::mutex> lock(fMutex);
		fModalDepth++;
	}
	NotifyIdle();
}

void LooperPort::LeaveModal()
{
	{
		std::lock_guard<std::mutex> lock(fMutex);
		fModalDepth--;
	}
	NotifyBusy();
}

}
