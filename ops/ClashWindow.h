#ifndef CLASH_WINDOW_H
#define CLASH_WINDOW_H

#include <memory>
#include <string>

#include <Window.h>

class BCheckBox;

// The answers to a name clash.
enum {
	GV_CLASH_CANCEL = 0,
	GV_CLASH_SKIP = 1,
	GV_CLASH_KEEP_BOTH = 2,
	GV_CLASH_REPLACE = 3
};

// Asks what becomes of an entry whose name is taken where it goes: stop
// the operation, skip the entry (offered when there are several), keep both
// (the new one under a free name) or replace the one there (which goes to
// the trash). Escape and Enter answer Cancel and Keep both.
class GvClashWindow : public BWindow {
public:
	// replaceWhy says why the entry there cannot go to the trash, which
	// greys "Replace"; NULL when it can. several offers Skip and "Apply to
	// all".
	GvClashWindow(const char* name, const char* replaceWhy, bool several);
	~GvClashWindow() override;

	// Shows the window, waits for the answer in the calling thread as an
	// alert's Go does, and returns it; the window is gone by then.
	// applyToAll tells whether "Apply to all" was checked.
	int32 Go(bool* applyToAll);

	void MessageReceived(BMessage* message) override;
	void DispatchMessage(BMessage* message, BHandler* handler) override;

	struct Answer;

private:
	void _Answer(int32 choice);

	std::shared_ptr<Answer> fAnswer;
	BCheckBox* fApplyToAll;
};

// How the name clashes of one operation are answered.
struct GvClashAnswers {
	// The answer for the entry called name, asked in a clash window unless
	// a choice was made for all that it can take; replaceWhy as the
	// window's. Cancel also stops the entries still to come.
	int32 Ask(const char* name, const char* replaceWhy);

	// Several entries: Skip and "Apply to all" are offered.
	bool several = false;
	// The answer checked for all; -1 until then.
	int32 forAll = -1;
	bool cancelled = false;
};

class BDirectory;

// The first free name "NAME copy N" in folder; empty when there is none.
std::string GvFreeName(BDirectory* folder, const char* name);

#endif
