#ifndef KIT_PRIVATE_WARM_UP_H
#define KIT_PRIVATE_WARM_UP_H

namespace BPrivate {

// Loads, in a thread of its own, what a program's first frame needs besides
// the display: the font engine with the plain font, the MIME database, the
// icon theme and the table of volumes. It runs on another core while the
// display connects; whatever it has not done yet when first needed is
// done by its first user as before. FinishWarmUp waits for the thread; it
// must be called before the program's static objects go.
void StartWarmUp();
void FinishWarmUp();

}

#endif
