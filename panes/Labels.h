#ifndef VARNEL_LABELS_H
#define VARNEL_LABELS_H

class BView;

// Draws name at the pen; a name that begins with "Be" shows its "B" in
// blue and its "e" in red, the rest in black, which then stays the high
// colour.
void DrawBeName(BView* view, const char* name);

#endif
