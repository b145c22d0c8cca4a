#include "ops/Operation.h"

#include <Looper.h>
#include <Message.h>
#include <Path.h>

#include <algorithm>
#include <deque>
#include <map>
#include <memory>
#include <mutex>

#include "ops/CopyWindow.h"
#include "panes/Commands.h"

namespace {

constexpr uint32 kRunNext = 'opnx';

// The path of ref with a slash at the end, so that a prefix is a folder
// holding it; empty when ref cannot be resolved.
std::string FolderPath(const entry_ref& ref)
{
	BPath path(&ref);
	return path.InitCheck() == B_OK ? std::string(path.Path()) + "/" : std::string();
}

}

// The operations of one volume, in the order started, and the thread that
// runs them. It quits once none is left; the next one starts a new queue.
class OperationQueue : public BLooper {
public:
	explicit OperationQueue(dev_t device)
		: BLooper("file operations"),
		  fDevice(device)
	{
	}

	void MessageReceived(BMessage* message) override;

	std::deque<std::unique_ptr<GvOperation>> operations;

private:
	dev_t fDevice;
};

namespace {

// Every queue and its operations; the running one stays at its queue's
// front until it ended. Never destroyed: a queue's thread may still end
// while the program's statics go.
struct Registry {
	std::mutex mutex;
	std::map<dev_t, OperationQueue*> queues;
};
Registry& sRegistry = *new Registry;
std::mutex& sMutex = sRegistry.mutex;
std::map<dev_t, OperationQueue*>& sQueues = sRegistry.queues;

}

void OperationQueue::MessageReceived(BMessage* message)
{
	if (message->what != kRunNext) {
		BLooper::MessageReceived(message);
		return;
	}
	GvOperation* operation;
	{
		std::lock_guard<std::mutex> lock(sMutex);
		operation = operations.front().get();
	}
	operation->_RunAndEnd();
	BMessenger window = operation->window;
	{
		std::lock_guard<std::mutex> lock(sMutex);
		operations.pop_front();
		if (operations.empty()) {
			sQueues.erase(fDevice);
			Quit();
		}
	}
	// Told once the operation no longer counts as unfinished.
	window.SendMessage(GV_OPERATION_ENDED);
}

GvOperation::GvOperation(dev_t device, const char* whyBusy, BRect frame,
	const BMessenger& window)
	: device(device),
	  window(window),
	  fWhyBusy(whyBusy),
	  fFrame(frame),
	  fProgress(NULL),
	  fStopped(false)
{
}

GvOperation::~GvOperation()
{
}

void GvOperation::Start(GvOperation* operation)
{
	std::unique_ptr<GvOperation> owned(operation);
	bool waits;
	{
		std::lock_guard<std::mutex> lock(sMutex);
		waits = sQueues.count(operation->device) != 0;
	}
	// A window is made and shown outside the lock, by the thread that runs
	// it or, showing at once, by this one.
	if (waits) {
		operation->fProgress = new CopyWindow(operation->fFrame);
		operation->fProgress->Wait(operation->Title().c_str());
	}
	std::lock_guard<std::mutex> lock(sMutex);
	OperationQueue*& queue = sQueues[operation->device];
	if (queue == NULL) {
		queue = new OperationQueue(operation->device);
		queue->Run();
	}
	queue->operations.push_back(std::move(owned));
	queue->PostMessage(kRunNext);
}

void GvOperation::_RunAndEnd()
{
	if (!Stopped()) {
		// The turn came: the window no longer says it waits.
		CopyWindow* waited;
		{
			std::lock_guard<std::mutex> lock(sMutex);
			waited = fProgress;
		}
		if (waited != NULL)
			waited->Begin(NULL, "copied");
		Run();
	}
	CloseProgress();
	std::lock_guard<std::mutex> lock(sMutex);
	fPaths.clear();
}

void GvOperation::CloseProgress()
{
	CopyWindow* progress;
	{
		std::lock_guard<std::mutex> lock(sMutex);
		progress = fProgress;
		fProgress = NULL;
		if (progress != NULL)
			fStopped = fStopped || progress->cancel;
	}
	if (progress != NULL)
		progress->Close();
}

CopyWindow* GvOperation::Progress()
{
	{
		std::lock_guard<std::mutex> lock(sMutex);
		if (fProgress != NULL)
			return fProgress;
	}
	// Only the operation's thread makes it, once it runs.
	CopyWindow* made = new CopyWindow(fFrame);
	std::lock_guard<std::mutex> lock(sMutex);
	made->cancel = fStopped;
	fProgress = made;
	return made;
}

bool GvOperation::Stopped() const
{
	std::lock_guard<std::mutex> lock(sMutex);
	return fStopped || (fProgress != NULL && fProgress->cancel);
}

void GvOperation::TakePart(const entry_ref& ref)
{
	std::string path = FolderPath(ref);
	std::lock_guard<std::mutex> lock(sMutex);
	if (!path.empty())
		fPaths.push_back(path);
}

const char* GvOperation::WhyBusy(const entry_ref& ref)
{
	std::string path = FolderPath(ref);
	if (path.empty())
		return NULL;
	std::lock_guard<std::mutex> lock(sMutex);
	for (const auto& [device, queue] : sQueues) {
		for (const std::unique_ptr<GvOperation>& operation : queue->operations) {
			for (const std::string& busy : operation->fPaths) {
				// One holds the other when it is a prefix of it.
				size_t shorter = std::min(busy.size(), path.size());
				if (busy.compare(0, shorter, path, 0, shorter) == 0)
					return operation->fWhyBusy;
			}
		}
	}
	return NULL;
}

int32 GvOperation::CountUnfinished()
{
	std::lock_guard<std::mutex> lock(sMutex);
	int32 count = 0;
	for (const auto& [device, queue] : sQueues)
		count += int32(queue->operations.size());
	return count;
}

void GvOperation::StopAll()
{
	std::lock_guard<std::mutex> lock(sMutex);
	for (const auto& [device, queue] : sQueues) {
		for (const std::unique_ptr<GvOperation>& operation : queue->operations) {
			operation->fStopped = true;
			if (operation->fProgress != NULL)
				operation->fProgress->cancel = true;
		}
	}
}
