#ifndef GV_TARGET_VIEW_H
#define GV_TARGET_VIEW_H

#include <vector>

#include <Entry.h>
#include <Font.h>
#include <View.h>

class GvScrollView;

// The base of both panes: their two fonts, the frame around them and the
// folders that must stay where they are.
class GvTargetView : public BView {
public:
	GvTargetView(BRect frame, const char* name, uint32 resizingMode, uint32 flags);

	// The installed family whose name begins with "Dutch", the last one in the
	// system's order when there are several; false when there is none.
	static bool FindDutchFamily(font_family* family);

	// Whether ref is a folder that holds the Desktop or the Trash folder:
	// renaming or moving it would lose them as surely as moving them.
	bool HoldsDesktopOrTrash(const entry_ref* ref) const;

	BFont plainFont;
	BFont boldFont;
	// Set by the frame built around the pane; the frame is the pane's parent.
	GvScrollView* scrollFrame;
	// Resolved once, when the pane is made.
	entry_ref desktopRef;
	entry_ref trashRef;

private:
	// Every folder above the Desktop and the Trash, up to the root.
	std::vector<entry_ref> holderRefs;
};

#endif
