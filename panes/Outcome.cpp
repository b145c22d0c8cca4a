/*
 * Collects failures, skips and a stop reason while a file operation runs, then turns them into one
 * alert's text. Failed keeps every count but only the first five names. Text builds up to three
 * paragraphs from the stop sentence, the failures and the skips. Tell shows the alert only when
 * something was left undone. TellFailure wraps the same steps for a single item, and ReasonText
 * maps status codes to phrases.
 */
#include "panes/Outcome.h"

#include <Alert.h>

#include <cstdio>

namespace {
// Names listed in the alert; the rest are counted.
const size_t kNamesShown = 5;

std::string Items(int32 count)
{
	// Example: 1 gives 1 item, 3 gives 3 items.
	return std::to_string(count) + (count == 1 ? " item" : " items");
}
}

GvOutcome::GvOutcome(const char* verb)
	: fVerb(verb),
	  fFailureCount(0),
	  fSkippedCount(0)
{
}

void GvOutcome::Failed(const char* name, status_t reason)
{
	Failed(name, ReasonText(reason));
}

void GvOutcome::Failed(const char* name, const char* reason)
{
	// Past five names only the count grows; Text reports the remainder as more.
	if (fFirst.size() < kNamesShown)
		fFirst.emplace_back(name, reason);
	fFailureCount++;
}

void GvOutcome::Skipped(const char*)
{
	fSkippedCount++;
}

void GvOutcome::Stopped(const char* sentence)
{
	fStopped = sentence;
}

bool GvOutcome::Complete() const
{
	return fStopped.empty() && fFailureCount == 0 && fSkippedCount == 0;
}

std::string GvOutcome::Text() const
{
	std::string text = fStopped;
	// Paragraphs are separated by a blank line, with none before the first.
	auto paragraph = [&text](const std::string& more) {
		if (!text.empty())
			text += "\n\n";
		text += more;
	};
	// A lone failure without a stop becomes one sentence. Otherwise a list follows the count:
	// seven failures list five names and end with and 2 more.
	if (fFailureCount == 1 && fStopped.empty()) {
		paragraph("\"" + fFirst[0].first + "\" could not be " + fVerb + ": "
			+ fFirst[0].second + ".");
	} else if (fFailureCount > 0) {
		std::string list = Items(fFailureCount) + " could not be " + fVerb + ":";
		for (const auto& [name, reason] : fFirst)
			list += "\n\"" + name + "\": " + reason;
		if (size_t(fFailureCount) > fFirst.size())
			list += "\nand " + std::to_string(fFailureCount - int32(fFirst.size())) + " more.";
		paragraph(list);
	}
	if (fSkippedCount > 0) {
		paragraph(Items(fSkippedCount) + (fSkippedCount == 1 ? " was" : " were")
			+ " left out: links that lead nowhere, pipes, sockets and devices are not "
			+ fVerb + ".");
	}
	return text;
}

void GvOutcome::Tell() const
{
	if (Complete())
		return;
	BAlert* alert = new BAlert("", Text().c_str(), "OK", NULL, NULL, B_WIDTH_AS_USUAL,
		B_WARNING_ALERT);
	alert->Go();
}

void GvOutcome::TellFailure(const char* verb, const char* name, status_t reason)
{
	TellFailure(verb, name, ReasonText(reason));
}

void GvOutcome::TellFailure(const char* verb, const char* name, const char* reason)
{
	GvOutcome outcome(verb);
	outcome.Failed(name, reason);
	outcome.Tell();
}

const char* ReasonText(status_t reason)
{
	switch (reason) {
		case B_DEVICE_FULL: return "No space left on the volume";
		case B_READ_ONLY_DEVICE: return "The volume is read-only";
		case B_PERMISSION_DENIED:
		case B_NOT_ALLOWED: return "Permission denied";
		case B_CROSS_DEVICE_LINK: return "It is on another volume";
		case B_NAME_TOO_LONG: return "The name is too long for the volume";
		case B_FILE_EXISTS: return "The name is already taken";
		case B_ENTRY_NOT_FOUND: return "It is no longer there";
		case B_BUSY: return "A volume is mounted inside it";
		case B_FILE_TOO_LARGE: return "The file is too large for the volume";
		case B_NOT_SUPPORTED: return "The volume does not support it";
		case B_IO_ERROR: return "The disk could not be read or written";
		case B_BAD_TYPE: return "It is not a file, a folder or a link";
		case B_MISMATCHED_VALUES: return "It changed while it was being read";
		// Codes without a phrase of their own fall back to strerror_b's text.
		default: return strerror_b(reason);
	}
}
