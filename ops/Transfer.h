#ifndef GV_TRANSFER_H
#define GV_TRANSFER_H

#include <string>

#include <Entry.h>
#include <Message.h>

#include "ops/ClashWindow.h"
#include "ops/Operation.h"
#include "panes/KeptPlaces.h"
#include "panes/UndoRecord.h"

class BDirectory;

// A drop or a paste of one entry or several into one folder: each entry is
// copied, moved or linked there as the message's code says, in the
// operation's thread. The tree hears of every folder made or gone as each
// entry is done, and of the transfer's end (GV_TRANSFERRED, the message in
// its "transfer" field). The file list is read again after each entry, or
// once at the end of several, keeping its selection. The window hears what
// was done, for its undo history.
class GvTransfer : public GvOperation {
public:
	// target is the folder the tree resolved the drop or paste to; tree and
	// fileList are where the notifications go.
	GvTransfer(const BMessage& message, const entry_ref& target, const GvKeptPlaces& kept,
		BRect frame, const BMessenger& window, const BMessenger& tree,
		const BMessenger& fileList);

	// The verb a transfer of code is told with: "copied", "moved", "linked".
	static const char* Verb(uint32 code);
	// Opens target for a transfer, telling the user why each entry of
	// message cannot go there when it cannot.
	static bool OpenTarget(const BMessage* message, const char* verb, const entry_ref& target,
		BDirectory* folder);
	// Tells why the entries of message cannot go where they were sent.
	static void Refuse(const BMessage* message, const char* verb, const char* reason);
	// The alert for a name taken where nothing else can be offered.
	static void NameClash();

protected:
	void Run() override;
	std::string Title() const override;

private:
	// The entry of one entry's message, into the open folder.
	void _Copy(BMessage* message, BDirectory* folder);
	void _Move(BMessage* message, BDirectory* folder);
	void _Link(BMessage* message, BDirectory* folder);

	// The name the entry at source takes in folder: its own, or the one it
	// had before the trash took it, when free; else as the user chooses
	// (asked once for each clash, or once for all of the transfer): false
	// when it does not go there (skipped, cancelled, or refused with the
	// alert). replaced is the entry there that goes to
	// the trash once the new one is in place under taken, which is then a
	// free name; empty when none.
	bool _NameInFolder(BDirectory* folder, const entry_ref& source, bool moving,
		std::string* taken, entry_ref* replaced);
	// Puts the entry called name in folder in the place of replaced, which
	// goes to the trash; true when name is now replaced's. Tells the user
	// where each is when it could not.
	bool _Replace(BDirectory* folder, const entry_ref& replaced, std::string* name);
	// Keeps for the window's undo history that the entry called name in
	// folder came from from.
	void _Did(const std::string& from, BDirectory* folder, const std::string& name);
	// Tells the tree of the folder called name made in folder.
	void _TellNewFolder(BDirectory* folder, const std::string& name);
	// After an entry's run in the progress window.
	void _EndRun();
	void _TellTree(BMessage* notification);
	// Has the file list read again, after an entry that may have changed it.
	void _RefreshList();

	BMessage fMessage;
	const entry_ref fTarget;
	const GvKeptPlaces fKept;
	BMessenger fTree;
	BMessenger fFileList;

	// How the name clashes of the transfer are answered.
	GvClashAnswers fAnswers;
	// What was done, sent to the window at the end.
	GvUndoRecord fDone;
};

#endif
