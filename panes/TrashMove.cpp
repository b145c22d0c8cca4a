#include "panes/TrashMove.h"

#include <Directory.h>
#include <Entry.h>
#include <FindDirectory.h>
#include <Path.h>

#include <string>

#include "panes/Outcome.h"

namespace {

// The trash keeps a record named "NAME.trashinfo" beside each item, so its
// names are shorter than the file system's (see BEntry).
const size_t kLongestTrashName = B_FILE_NAME_LENGTH - 11;

// Where to cut text to keep at most length bytes without splitting a UTF-8
// character; bytes that belong to no character are cut anywhere.
size_t CharacterCut(const std::string& text, size_t length)
{
	if (length >= text.size())
		return text.size();
	size_t cut = length;
	while (cut > 0 && length - cut < 3 && (text[cut] & 0xc0) == 0x80)
		cut--;
	return (text[cut] & 0xc0) == 0xc0 ? cut : length;
}

// name in at most length bytes: cut at the end of its stem, its extension
// kept where the stem keeps some room.
std::string Shortened(const std::string& name, size_t length)
{
	if (name.size() <= length)
		return name;
	size_t dot = name.rfind('.');
	std::string extension = dot != std::string::npos && dot > 0 ? name.substr(dot) : "";
	if (extension.size() >= length)
		extension.clear();
	return name.substr(0, CharacterCut(name, length - extension.size())) + extension;
}

status_t FindTrash(BDirectory* trash)
{
	BPath trashPath;
	status_t result = find_directory(B_TRASH_DIRECTORY, &trashPath, false);
	return result == B_OK ? trash->SetTo(trashPath.Path()) : result;
}

}

std::string NumberedName(const char* name, int attempt, size_t longest)
{
	std::string suffix = attempt > 0 ? " copy " + std::to_string(attempt) : "";
	return Shortened(name, longest - suffix.size()) + suffix;
}

status_t TryMoveToTrash(const entry_ref& ref, entry_ref* trashed)
{
	BEntry entry(&ref, false);
	BDirectory trash;
	status_t result = entry.InitCheck();
	if (result == B_OK)
		result = FindTrash(&trash);
	if (result != B_OK)
		return result;

	int attempt = 0;
	do {
		result = entry.MoveTo(&trash,
			NumberedName(ref.name, attempt++, kLongestTrashName).c_str(), false);
	} while (result == B_FILE_EXISTS);
	if (result == B_OK && trashed != NULL)
		entry.GetRef(trashed);
	return result;
}

const char* WhyNotTrashable(const entry_ref& ref)
{
	BDirectory trash;
	struct stat trashStat;
	struct stat entryStat;
	if (FindTrash(&trash) != B_OK || trash.GetStat(&trashStat) != B_OK)
		return "There is no Trash to put it in";
	if (BEntry(&ref, false).GetStat(&entryStat) != B_OK)
		return "It could not be read";
	if (entryStat.st_dev != trashStat.st_dev)
		return "The Trash is on another volume";
	return NULL;
}

bool MoveToTrash(const entry_ref& ref, entry_ref* trashed)
{
	status_t result = TryMoveToTrash(ref, trashed);
	if (result != B_OK)
		GvOutcome::TellFailure("moved to the trash", ref.name, result);
	return result == B_OK;
}
