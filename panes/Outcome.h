#ifndef VARNEL_OUTCOME_H
#define VARNEL_OUTCOME_H

#include <string>
#include <utility>
#include <vector>

#include <SupportDefs.h>

// What one file operation left undone, gathered while it runs and told to
// the user in one alert when it ends. An operation that did everything it
// was asked tells nothing.
class GvOutcome {
public:
	// verb names the operation's work in the alert: "copied", "moved"...
	explicit GvOutcome(const char* verb);

	void Failed(const char* name, status_t reason);
	void Failed(const char* name, const char* reason);
	// Entries left out by design: links that lead nowhere, pipes, sockets
	// and devices.
	void Skipped(const char* name);
	// The operation stopped before its end; sentence says what that left.
	void Stopped(const char* sentence);

	bool Complete() const;
	int32 FailureCount() const { return fFailureCount; }
	// The alert's text; empty when complete.
	std::string Text() const;
	// Shows the alert and waits for it to be closed, when not complete.
	void Tell() const;
	// Tells at once that one item could not be worked on.
	static void TellFailure(const char* verb, const char* name, status_t reason);
	static void TellFailure(const char* verb, const char* name, const char* reason);

private:
	std::string fVerb;
	std::string fStopped;
	// The first few failures: name and reason.
	std::vector<std::pair<std::string, std::string>> fFirst;
	int32 fFailureCount;
	int32 fSkippedCount;
};

// Why a file-system call failed, in the user's words.
const char* ReasonText(status_t reason);

#endif
