#ifndef GV_REN_VIEW_H
#define GV_REN_VIEW_H

#include <TextView.h>

// The one-line editor a pane lays over a row's name to rename it in place.
// Enter posts the name and the editor's position to the pane; Escape just
// removes the editor. Whenever it leaves its window it is emptied.
class GvRenView : public BTextView {
public:
	GvRenView(const BFont& font, BRect frame);

	void DetachedFromWindow() override;
	void Draw(BRect updateRect) override;
	void KeyDown(const char* bytes, int32 numBytes) override;

	// Leaves the pane; the pane gets the keyboard focus back when the
	// editor had it, so that the keys and the menus go on working.
	void Close();
};

// Tells in an alert why the entry named name kept it: result is what the
// file system answered to the name typed. Nothing when it was B_OK.
void TellRenamed(const char* name, status_t result);

#endif
