// Cut, copy and paste through the desktop's clipboard, in either pane.

#include "panes/GvTargetView.h"

#include <Alert.h>
#include <AppDefs.h>
#include <Entry.h>
#include <Message.h>
#include <Path.h>

#include <string>

#include "panes/GvClipboard.h"
#include "panes/Outcome.h"

void GvTargetView::ClipboardCommand(BMessage* message)
{
	// Paste goes its own way; Cut and Copy share the rest.
	if (message->what == B_PASTE) {
		_Paste();
		return;
	}
	bool cut = message->what == B_CUT;
	std::vector<entry_ref> refs = ClipboardSources();
	// What never leaves its place is not cut; the rest is, and the user
	// hears which were left.
	GvOutcome left("cut");
	if (cut) {
		// Only a cut drops kept places, recording each one under its reason; a copy puts every
		// source on the clipboard.
		std::erase_if(refs, [&](const entry_ref& ref) {
			const char* why = WhyKept(&ref);
			if (why != NULL)
				left.Failed(ref.name, why);
			return why != NULL;
		});
	}
	if (!refs.empty()) {
		status_t result = GvClipboard::Put(refs, cut);
		// A failed Put reports every remaining entry with the same status.
		if (result != B_OK) {
			GvOutcome failed(cut ? "cut" : "copied to the clipboard");
			for (const entry_ref& ref : refs)
				failed.Failed(ref.name, result);
			failed.Tell();
		}
	}
	// This is told last and stays silent when nothing was kept, so a cut with no kept places shows
	// no alert.
	left.Tell();
}

void GvTargetView::_Paste()
{
	entry_ref folder;
	if (!PasteFolder(&folder))
		return;
	GvClipboard::Contents contents;
	status_t result = GvClipboard::Read(&contents);
	// A read error wins over an empty clipboard. An empty why means there is something to handle,
	// either paths or refused URIs.
	std::string why = result != B_OK
		? std::string("the clipboard could not be read (") + ReasonText(result) + ")"
		: contents.paths.empty() && contents.refused.empty()
		? "the clipboard holds no files" : "";
	if (!why.empty()) {
		std::string text = "Nothing was pasted: " + why + ".";
		(new BAlert("", text.c_str(), "OK", NULL, NULL, B_WIDTH_AS_USUAL,
			result != B_OK ? B_STOP_ALERT : B_INFO_ALERT))->Go();
		return;
	}
	BMessage transfer(contents.cut ? GV_MOVE : GV_COPY);
	GvOutcome refused(contents.cut ? "moved" : "copied");
	AddSources(contents, "Only local files can be pasted", &transfer, &refused);
	// Refusals are told before the transfer. If none of the entries remained, nothing is handed
	// on.
	refused.Tell();
	if (!transfer.HasRef(GV_SOURCE_REF))
		return;
	transfer.AddRef(GV_DESTINATION_REF, &folder);
	transfer.AddBool(GV_PASTED, true);
	HandTransfer(&transfer);
}

void GvTargetView::AddSources(const GvClipboard::Contents& contents, const char* foreignWhy,
	BMessage* transfer, GvOutcome* refused)
{
	for (const std::string& uri : contents.refused)
		refused->Failed(uri.c_str(), foreignWhy);
	std::vector<entry_ref> refs;
	// Paths are resolved first so that the count given to AddSource is the number of entries that
	// still exist: three paths with one gone give a count of two.
	for (const std::string& path : contents.paths) {
		BEntry entry(path.c_str());
		entry_ref ref;
		status_t found = entry.Exists() ? entry.GetRef(&ref) : B_ENTRY_NOT_FOUND;
		if (found == B_OK)
			refs.push_back(ref);
		else
			refused->Failed(BPath(path.c_str(), NULL, false).Leaf(), found);
	}
	for (const entry_ref& ref : refs) {
		BEntry entry(&ref);
		AddSource(transfer, ref, entry.IsDirectory(), entry.IsSymLink(), refs.size());
	}
}
