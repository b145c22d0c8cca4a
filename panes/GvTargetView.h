#ifndef GV_TARGET_VIEW_H
#define GV_TARGET_VIEW_H

#include <string>
#include <vector>

#include <Entry.h>
#include <Font.h>
#include <Message.h>
#include <View.h>

#include "panes/Commands.h"
#include "panes/GvClipboard.h"
#include "panes/KeptPlaces.h"
#include "panes/ViewChoice.h"

class BBitmap;
class BMessenger;
class BScrollBar;
class GvOutcome;
class GvScrollView;

// The base of both panes: their two fonts, the frame around them and the
// folders that must stay where they are.
class GvTargetView : public BView, public GvKeptPlaces {
public:
	GvTargetView(BRect frame, const char* name, uint32 resizingMode, uint32 flags);

	// The installed family whose name begins with "Dutch", the last one in the
	// system's order when there are several; false when there is none.
	static bool FindDutchFamily(font_family* family);

	// The rows, as the keys both panes share see them.
	virtual int32 Select(int32 index) = 0;
	// The index of the selected row; -1 when no shown row is selected.
	virtual int32 SelectedRow() = 0;
	// Draws the selected row plain and leaves no row selected.
	virtual void UnSelect() = 0;
	// The index of the last row; -1 when there is none.
	virtual int32 LastRow() = 0;
	// Opens the popup menu of row index at its label; nothing without one.
	virtual void PopRowMenu(int32 index) = 0;
	// The name row index shows.
	virtual std::string RowName(int32 index) = 0;

	// Cut, Copy and Paste (B_CUT, B_COPY, B_PASTE), alike in both panes:
	// the entries go on the desktop's clipboard; a paste copies the files
	// it names, or moves them when they were cut, through the tree.
	void ClipboardCommand(BMessage* message);
	// The entries Cut and Copy put on the clipboard.
	virtual std::vector<entry_ref> ClipboardSources() = 0;
	// The folder Paste puts files into; false when the pane has none.
	virtual bool PasteFolder(entry_ref* folder) = 0;

	// A drag passing over the pane outlines the folder row it would be
	// dropped into, when the drop could be carried out there.
	void MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage) override;
	// Called first with every message the pane receives: a drop ends the
	// outline, and one from another program (B_MIME_DATA with files) becomes
	// the panes' own drag of its files. False when nothing is left to
	// handle: none of the files could go, and the user was told why.
	bool ReceiveDrop(BMessage* message);
	// The row under where that would take drag; -1 for none.
	virtual int32 DropRowAt(BPoint where, const BMessage* drag) = 0;
	// The outline of row index as a drop target.
	virtual BRect DropFrame(int32 index) = 0;

	// Sets bar's range from 0 to excess (none when negative) and its
	// proportion to visible of data; nothing without a bar.
	void AdjustScrollBar(BScrollBar* bar, float data, float visible, float excess);

	BFont plainFont;
	BFont boldFont;
	// Set by the frame built around the pane; the frame is the pane's parent.
	GvScrollView* scrollFrame;
	// The frame's scroll bars, taken when the pane is attached.
	BScrollBar* verticalBar;
	BScrollBar* horizontalBar;
	// The row outlined as a drag's target; -1 when none.
	int32 dropRow;
	// What the View menu chose, as the pane last applied it.
	GvViewChoice viewChoice;

protected:
	// Takes the frame's scroll bars and sets their steps.
	void TakeScrollBars();
	// Scrolls a row whose top is at top into view; the first row scrolls to
	// the very top, so that what lies above it shows too.
	void ScrollRowIntoView(float top, bool firstRow);
	// The keys both panes answer alike: Page Up, Page Down, Home, End; F5,
	// which reads this pane again and asks otherPane to do the same; Tab or
	// F6, which give otherPane the focus; Delete and F2, the menu's Move to
	// trash and Rename; Backspace and Alt+Up, the parent folder; Alt+Left
	// and Alt+Right, back and forward; Shift+F10 and the Menu key, the
	// selected row's popup menu; and text, typed ahead. False for any other
	// key.
	bool HandlePaneKey(const char* bytes, BMessenger* otherPane);
	// The buttons held and the click count of the mouse-down being handled.
	void CurrentClick(int32* buttons, int32* clicks);
	// The drop the modifiers of the mouse-down ask for: a move, a copy
	// with Control, a link with Control and Shift.
	uint32 DragCode();
	static uint32 DragCode(int32 modifiers);
	// The modifier keys of the message being handled.
	int32 EventModifiers();
	// A drag message of code for the entry: "source ref", and "source
	// path" for a copy or a link.
	static void AddDragSource(BMessage* message, const entry_ref& ref);
	// One of count entries of a drag or a paste: its source, whether it is
	// a folder, and whether it is a link (said of each of several, of one
	// only when it is).
	static void AddSource(BMessage* message, const entry_ref& ref, bool folder, bool link,
		size_t count);
	// Hands a copy, move or link with its "destination ref" to the tree,
	// which carries it out.
	virtual void HandTransfer(BMessage* message) = 0;
	// Adds the entries contents names to transfer, as AddSource does; those
	// that are gone, and URIs of other things (foreignWhy), go to refused.
	static void AddSources(const GvClipboard::Contents& contents, const char* foreignWhy,
		BMessage* transfer, GvOutcome* refused);
	// Drags message under an image of icon (taken over) and name, as wide
	// as width. Other programs are offered the files as the clipboard
	// offers them.
	void DragWithImage(BMessage* message, BBitmap* icon, const char* name, float width);
	// Whether a drag of one of the panes could be carried out into the
	// folder at ref, read-only or not; the drop-target rules both panes
	// share.
	bool TakesDrop(const BMessage* drag, const entry_ref& folder, bool readOnlyFolder) const;
	// Tells the user ref cannot be verb now, when an operation that has not
	// ended works on it; false when none does.
	static bool TellIfBusy(const entry_ref& ref, const char* verb);
	// Whether ref is one of the entries drag carries.
	static bool DragHolds(const BMessage* drag, const entry_ref& ref);
	// Outlines row index; -1 ends the outline.
	void SetDropRow(int32 index);
	// Draws the outline when index is the outlined row.
	void DrawDropOutline(int32 index);

private:
	// Pastes the files the clipboard names into PasteFolder.
	void _Paste();
	// The panes' own drag for drag, which may be another program's.
	const BMessage* _PaneDrag(const BMessage* drag);
	// The message being handled, NULL when none (a pane without a window).
	BMessage* _CurrentEvent();
	void _FocusOtherPane(BMessenger* otherPane);
	void _FunctionKey(int32 key, int32 modifiers, BMessenger* otherPane);
	// Posts command to the window, which handles it as its menus do.
	void _WindowCommand(uint32 command);
	// Adds bytes to the text typed, begun anew after a second without
	// keys, and selects the first row whose name begins with it, letters
	// compared without case. False when bytes are no text.
	bool _TypeAhead(const char* bytes, int32 modifiers);

	std::string typed;
	bigtime_t typedWhen;
	// Another program's drag passing over, and the panes' own for it.
	BMessage foreignDrag;
	BMessage paneDrag;
};

#endif
