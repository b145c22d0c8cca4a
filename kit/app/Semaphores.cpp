/*
 * Emulates counting semaphores inside the process, one mutex and condition variable per semaphore,
 * kept in a table of shared pointers under ids that only increase and are never reused. Each call
 * copies the shared pointer under the table lock and then works under the semaphore's own lock, so
 * a semaphore deleted meanwhile stays alive for threads already holding it, and they see its
 * deleted flag. release_sem hands over: while anyone waits, it blocks until some acquire has
 * completed, which shows as a change in taken, or until the semaphore is deleted.
 */
#include <OS.h>

#include <Errors.h>

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>

#include "MainLoop.h"

namespace {

struct Semaphore {
	std::mutex lock;
	std::condition_variable changed;
	int32 count = 0;
	int32 waiting = 0;
	uint64 taken = 0;
	bool deleted = false;
};

std::mutex sTableLock;
std::map<sem_id, std::shared_ptr<Semaphore>> sTable;
sem_id sNextId = 1;

std::shared_ptr<Semaphore> Find(sem_id id)
{
	std::lock_guard<std::mutex> guard(sTableLock);
	auto found = sTable.find(id);
	return found != sTable.end() ? found->second : nullptr;
}

}

sem_id create_sem(int32 count, const char*)
{
	if (count < 0)
		return B_BAD_VALUE;
	auto semaphore = std::make_shared<Semaphore>();
	semaphore->count = count;
	std::lock_guard<std::mutex> guard(sTableLock);
	if (sNextId <= 0)
		return B_NO_MORE_SEMS;
	sem_id id = sNextId++;
	sTable.emplace(id, std::move(semaphore));
	return id;
}

status_t delete_sem(sem_id id)
{
	std::shared_ptr<Semaphore> semaphore;
	{
		std::lock_guard<std::mutex> guard(sTableLock);
		auto found = sTable.find(id);
		if (found == sTable.end())
			return B_BAD_SEM_ID;
		// The table entry goes first, so new lookups fail with B_BAD_SEM_ID; threads already
		// waiting are then woken by the deleted flag.
		semaphore = std::move(found->second);
		sTable.erase(found);
	}
	std::lock_guard<std::mutex> guard(semaphore->lock);
	semaphore->deleted = true;
	semaphore->changed.notify_all();
	return B_OK;
}

status_t acquire_sem(sem_id id)
{
	std::shared_ptr<Semaphore> semaphore = Find(id);
	if (semaphore == nullptr)
		return B_BAD_SEM_ID;
	{
		BPrivate::ModalWaitScope modal;
		std::unique_lock<std::mutex> lock(semaphore->lock);
		semaphore->waiting++;
		// A count of zero blocks here; deletion ends the wait with B_BAD_SEM_ID and leaves the
		// count untouched.
		semaphore->changed.wait(lock,
			[&] { return semaphore->deleted || semaphore->count > 0; });
		semaphore->waiting--;
		if (semaphore->deleted)
			return B_BAD_SEM_ID;
		semaphore->count--;
	}
	// Told only once this looper no longer counts as waiting.
	std::lock_guard<std::mutex> guard(semaphore->lock);
	semaphore->taken++;
	semaphore->changed.notify_all();
	return B_OK;
}

status_t release_sem(sem_id id)
{
	std::shared_ptr<Semaphore> semaphore = Find(id);
	if (semaphore == nullptr)
		return B_BAD_SEM_ID;
	std::unique_lock<std::mutex> lock(semaphore->lock);
	semaphore->count++;
	// taken is sampled before waking waiters, so any acquire that completes after this release
	// ends its wait.
	uint64 before = semaphore->taken;
	semaphore->changed.notify_all();
	if (semaphore->waiting > 0) {
		semaphore->changed.wait(lock,
			[&] { return semaphore->deleted || semaphore->taken != before; });
	}
	return B_OK;
}
