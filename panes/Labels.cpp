/*
 * Draws names with a coloured Be prefix, and shortens labels to a width by cutting at UTF-8
 * character boundaries.
 */
#include "panes/Labels.h"

#include <Font.h>
#include <View.h>

#include <cstring>
#include <vector>

#include "panes/Look.h"

void DrawBeName(BView* view, const char* name)
{
	if (std::strncmp(name, "Be", 2) != 0) {
		view->DrawString(name);
		return;
	}
	view->SetHighColor(GV_BE_BLUE);
	// Lengths are in bytes: one byte each for B and e, then the rest from the third byte on.
	view->DrawString(name, 1);
	view->SetHighColor(GV_BE_RED);
	view->DrawString(name + 1, 1);
	view->SetHighColor(GV_BLACK);
	view->DrawString(name + 2);
}

std::string FitLabel(const BFont& font, const char* label, float width)
{
	if (font.StringWidth(label) <= width)
		return label;
	const char* const ellipsis = "\xe2\x80\xa6";
	float room = width - font.StringWidth(ellipsis);
	// The ends of the label's characters; the longest run of them that fits
	// is kept.
	std::vector<int32> ends;
	// ends holds the byte offset after each character, with the string's length last; for abc it
	// is 1, 2, 3.
	for (int32 i = 1; label[i - 1] != '\0'; i++) {
		if ((label[i] & 0xc0) != 0x80)
			ends.push_back(i);
	}
	size_t low = 0;
	size_t high = ends.size();
	// A binary search finds how many leading characters fit in room. low ends as that count, and
	// zero keeps only the ellipsis.
	while (low < high) {
		size_t middle = (low + high) / 2;
		if (font.StringWidth(label, ends[middle]) <= room)
			low = middle + 1;
		else
			high = middle;
	}
	return std::string(label, low > 0 ? size_t(ends[low - 1]) : 0) + ellipsis;
}
