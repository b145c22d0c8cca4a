#ifndef VARNEL_LABELS_H
#define VARNEL_LABELS_H

#include <string>

class BFont;
class BView;

// Draws name at the pen; a name that begins with "Be" shows its "B" in
// blue and its "e" in red, the rest in black, which then stays the high
// colour.
void DrawBeName(BView* view, const char* name);

// label as it fits in width pixels of font: whole, or cut at a character
// boundary and ended with an ellipsis.
std::string FitLabel(const BFont& font, const char* label, float width);

#endif
