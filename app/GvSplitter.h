#ifndef GV_SPLITTER_H
#define GV_SPLITTER_H

#include <View.h>

// The seam between the tree's frame and the file list's, which the mouse
// drags to share the window's width between them. It draws nothing: it
// lies over the frames' touching edges.
class GvSplitter : public BView {
public:
	// frame in the window's coordinates, across the seam.
	explicit GvSplitter(BRect frame);

	void MouseDown(BPoint where) override;
	void MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage) override;
	void MouseUp(BPoint where) override;

private:
	// Where the press took the splitter; the pointer keeps that place.
	float grabX;
	bool dragging;
};

#endif
