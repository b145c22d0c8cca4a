// Drags from other programs, which the panes take as their own drags of the
// files they name.

#include "panes/GvTargetView.h"

#include <Alert.h>
#include <AppDefs.h>
#include <Message.h>

#include <cstring>

#include "panes/Outcome.h"

namespace {

constexpr const char* kUriList = "text/uri-list";

// The "be:actions" field chooses the command: a move or link target gives GV_MOVE or GV_LINK, and
// any other value, or no field, gives GV_COPY.
uint32 CodeOf(const BMessage* drag)
{
	int32 action = drag->GetInt32("be:actions", B_COPY_TARGET);
	return action == B_MOVE_TARGET ? GV_MOVE : action == B_LINK_TARGET ? GV_LINK : GV_COPY;
}

// True when both drags carry the same uri-list bytes, or both carry none, and ask for the same
// action.
bool SameFiles(const BMessage* drag, const BMessage* other)
{
	const void* bytes;
	ssize_t size;
	const void* otherBytes;
	ssize_t otherSize;
	bool has = drag->FindData(kUriList, B_MIME_TYPE, &bytes, &size) == B_OK;
	bool otherHas = other->FindData(kUriList, B_MIME_TYPE, &otherBytes, &otherSize) == B_OK;
	return has == otherHas && (!has || (size == otherSize && memcmp(bytes, otherBytes, size) == 0))
		&& CodeOf(drag) == CodeOf(other);
}

}

// Turns a dropped B_MIME_DATA message into the pane's own transfer in place: its code becomes the
// copy, move or link command, it is marked foreign, and AddSources adds the local files while the
// others are reported through refused.
bool GvTargetView::ReceiveDrop(BMessage* message)
{
	if (!message->WasDropped())
		return true;
	SetDropRow(-1);
	if (message->what != B_MIME_DATA)
		return true;
	uint32 code = CodeOf(message);
	GvClipboard::Contents contents;
	if (!GvClipboard::Decode(message, &contents)) {
		(new BAlert("", "Nothing was dropped: the other program gave no files.", "OK", NULL,
			NULL, B_WIDTH_AS_USUAL, B_INFO_ALERT))->Go();
		return false;
	}
	GvOutcome refused(code == GV_MOVE ? "moved" : code == GV_LINK ? "linked" : "copied");
	message->what = code;
	message->AddBool(GV_FOREIGN, true);
	AddSources(contents, "Only local files can be dropped", message, &refused);
	refused.Tell();
	// The answer says whether at least one source ref was added.
	return message->HasRef(GV_SOURCE_REF);
}

const BMessage* GvTargetView::_PaneDrag(const BMessage* drag)
{
	if (drag == NULL || drag->what != B_MIME_DATA)
		return drag;
	// Rebuilt only when the files or the action differ from the last drag seen, or nothing was
	// built yet, so that moving over rows does not decode the same files again.
	if (!SameFiles(drag, &foreignDrag) || paneDrag.what == 0) {
		foreignDrag = *drag;
		paneDrag = BMessage(CodeOf(drag));
		paneDrag.AddBool(GV_FOREIGN, true);
		GvClipboard::Contents contents;
		GvClipboard::Decode(drag, &contents);
		// Told only if dropped.
		GvOutcome untold("");
		AddSources(contents, "", &paneDrag, &untold);
	}
	return &paneDrag;
}
