/*
 * Keeps a per-object copy of the desktop clipboard's contents in a BMessage, one B_MIME_TYPE field
 * per format, refilled from the display driver when a thread first locks the object or reverts. A
 * caller locks, edits Data(), then Commit offers the B_MIME_TYPE fields back to the driver and
 * bumps a process-wide change count that also alerts registered messengers. Lock is recursive per
 * thread: only the outermost Lock reads, and only the matching last Unlock releases the mutex.
 * Change counts let Commit(true) refuse to overwrite a clipboard that changed since the caller's
 * last read or commit.
 */
#include <Clipboard.h>

#include <AppDefs.h>
#include <Message.h>
#include <TypeConstants.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Display.h"

namespace {

// How long a read waits for the program holding the clipboard to answer.
constexpr auto kReadTimeout = std::chrono::seconds(3);

// Watchers and the change count are the process's, whichever BClipboard
// object watches: there is one desktop clipboard.
std::mutex sWatchLock;
// Duplicates are kept: a messenger registered twice gets two messages per change, and StopWatching
// removes one entry at a time.
std::vector<BMessenger> sWatchers;
std::atomic<uint32> sChanges{0};

// The count rises before any message goes out, so a watcher reading SystemCount on receipt sees
// the new value; the list is copied so sending happens without sWatchLock held.
void TellWatchers()
{
	sChanges++;
	std::vector<BMessenger> watchers;
	{
		std::lock_guard<std::mutex> guard(sWatchLock);
		watchers = sWatchers;
	}
	for (const BMessenger& watcher : watchers)
		watcher.SendMessage(B_CLIPBOARD_CHANGED);
}

}

struct BClipboard::Shared {
	std::string name;
	std::mutex lock;
	std::atomic<std::thread::id> owner{};
	int32 depth = 0;
	// Guarded by lock.
	BMessage data;
	status_t readStatus = B_OK;
	uint32 localCount = 0;
};

// The bool argument is ignored; a null name becomes the empty string.
BClipboard::BClipboard(const char* name, bool)
	: fShared(std::make_unique<Shared>())
{
	fShared->name = name != nullptr ? name : "";
}

BClipboard::~BClipboard() = default;

const char* BClipboard::Name() const
{
	return fShared->name.c_str();
}

uint32 BClipboard::LocalCount() const
{
	return fShared->localCount;
}

uint32 BClipboard::SystemCount() const
{
	return sChanges;
}

status_t BClipboard::StartWatching(BMessenger target)
{
	if (!target.IsValid())
		return B_BAD_VALUE;
	std::lock_guard<std::mutex> guard(sWatchLock);
	sWatchers.push_back(target);
	return B_OK;
}

status_t BClipboard::StopWatching(BMessenger target)
{
	std::lock_guard<std::mutex> guard(sWatchLock);
	auto found = std::find(sWatchers.begin(), sWatchers.end(), target);
	if (found == sWatchers.end())
		return B_BAD_VALUE;
	sWatchers.erase(found);
	return B_OK;
}

bool BClipboard::Lock()
{
	// A nested Lock from the owning thread only counts depth, without rereading the clipboard.
	if (IsLocked()) {
		fShared->depth++;
		return true;
	}
	fShared->lock.lock();
	fShared->owner = std::this_thread::get_id();
	fShared->depth = 1;
	// The read runs with the mutex held, so other threads wanting this clipboard wait through it,
	// up to kReadTimeout.
	fShared->readStatus = _Read();
	fShared->localCount = sChanges;
	return true;
}

void BClipboard::Unlock()
{
	// Calls from a thread that does not hold the lock are ignored.
	if (!IsLocked() || --fShared->depth > 0)
		return;
	fShared->owner = std::thread::id();
	fShared->lock.unlock();
}

bool BClipboard::IsLocked() const
{
	return fShared->owner == std::this_thread::get_id();
}

// Waits for the display's answer; one that comes after the wait gave up
// finds only its own copy of the state.
status_t BClipboard::_Read()
{
	struct Answer {
		std::mutex lock;
		std::condition_variable arrived;
		bool done = false;
		status_t status = B_ERROR;
		BPrivate::ClipboardFormats formats;
	};
	auto answer = std::make_shared<Answer>();
	BPrivate::Display::Default().Driver().ReadClipboard(
		[answer](status_t status, BPrivate::ClipboardFormats formats) {
			std::lock_guard<std::mutex> guard(answer->lock);
			answer->status = status;
			answer->formats = std::move(formats);
			answer->done = true;
			answer->arrived.notify_all();
		});
	std::unique_lock<std::mutex> guard(answer->lock);
	if (!answer->arrived.wait_for(guard, kReadTimeout, [&] { return answer->done; }))
		answer->status = B_TIMED_OUT;
	// Data is emptied even when the read fails or times out, so a failed read leaves an empty
	// copy.
	fShared->data.MakeEmpty();
	if (answer->status != B_OK)
		return answer->status;
	// Only formats listed in kClipboardReadFormats are kept, each as a B_MIME_TYPE field named by
	// its format.
	for (const auto& [type, bytes] : answer->formats) {
		bool wanted = std::any_of(std::begin(BPrivate::kClipboardReadFormats),
			std::end(BPrivate::kClipboardReadFormats),
			[&](const char* format) { return type == format; });
		if (wanted)
			fShared->data.AddData(type.c_str(), B_MIME_TYPE, bytes.data(), bytes.size());
	}
	return B_OK;
}

status_t BClipboard::Clear()
{
	if (!IsLocked())
		return B_NOT_ALLOWED;
	fShared->data.MakeEmpty();
	return B_OK;
}

status_t BClipboard::Commit()
{
	return Commit(false);
}

status_t BClipboard::Commit(bool failIfChanged)
{
	if (!IsLocked())
		return B_NOT_ALLOWED;
	// Example: Lock read the clipboard at count 5; another Commit or ClipboardTakenElsewhere made
	// it 6, so Commit(true) returns B_ERROR without offering anything.
	if (failIfChanged && sChanges != fShared->localCount)
		return B_ERROR;
	BPrivate::Display::Default().Driver().OfferClipboard(
		BPrivate::MimeFormatsOf(fShared->data));
	TellWatchers();
	// Taken after TellWatchers so this object's own commit does not count as a foreign change to a
	// later Commit(true).
	fShared->localCount = sChanges;
	return B_OK;
}

status_t BClipboard::Revert()
{
	if (!IsLocked())
		return B_NOT_ALLOWED;
	// Discards unsaved edits in data, replacing them with a fresh read.
	fShared->readStatus = _Read();
	fShared->localCount = sChanges;
	return fShared->readStatus;
}

BMessage* BClipboard::Data() const
{
	return IsLocked() ? &fShared->data : nullptr;
}

status_t BClipboard::ReadStatus() const
{
	return fShared->readStatus;
}

namespace BPrivate {

void ClipboardTakenElsewhere()
{
	TellWatchers();
}

ClipboardFormats MimeFormatsOf(const BMessage& message)
{
	ClipboardFormats formats;
	char* name;
	type_code type;
	int32 count;
	// Walks the B_MIME_TYPE fields by index until GetInfo fails, and takes only the first value of
	// each.
	for (int32 i = 0; message.GetInfo(B_MIME_TYPE, i, &name, &type, &count) == B_OK; i++) {
		const void* bytes;
		ssize_t size;
		if (message.FindData(name, B_MIME_TYPE, &bytes, &size) == B_OK)
			formats.emplace_back(name, std::string(static_cast<const char*>(bytes), size));
	}
	return formats;
}

}

namespace {
BClipboard sSystemClipboard("system");
}

BClipboard* be_clipboard = &sSystemClipboard;
