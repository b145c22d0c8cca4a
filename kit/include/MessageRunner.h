#ifndef _MESSAGE_RUNNER_H
#define _MESSAGE_RUNNER_H

#include <Message.h>
#include <Messenger.h>

// Sends a copy of a message to a target every interval microseconds, count
// times (forever when count is negative), the first one interval from now;
// the sending stops when the runner is deleted or the target is gone.
class BMessageRunner {
public:
	BMessageRunner(BMessenger target, const BMessage* message, bigtime_t interval,
		int32 count = -1);
	~BMessageRunner();

	status_t InitCheck() const;

	// The same, without a runner to delete: the sending ends by itself.
	static status_t StartSending(BMessenger target, const BMessage* message,
		bigtime_t interval, int32 count);

	BMessageRunner(const BMessageRunner&) = delete;
	BMessageRunner& operator=(const BMessageRunner&) = delete;

private:
	int32 fToken;
};

#endif
