#include "app/GvSplitter.h"

#include "app/GvWindow.h"

GvSplitter::GvSplitter(BRect frame)
	: BView(frame, "splitter", B_FOLLOW_LEFT | B_FOLLOW_TOP_BOTTOM, 0),
	  grabX(0),
	  dragging(false)
{
	SetViewColor(B_TRANSPARENT_COLOR);
}

void GvSplitter::MouseDown(BPoint where)
{
	grabX = where.x;
	dragging = true;
}

// The window moves the splitter with the seam, so where stays relative to
// the place it was grabbed at.
void GvSplitter::MouseMoved(BPoint where, uint32, const BMessage*)
{
	GvWindow* window = dynamic_cast<GvWindow*>(Window());
	if (dragging && window != NULL && where.x != grabX)
		window->SetSplitter(window->Splitter() + where.x - grabX);
}

void GvSplitter::MouseUp(BPoint)
{
	dragging = false;
}
