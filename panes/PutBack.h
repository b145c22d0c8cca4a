#ifndef VARNEL_PUT_BACK_H
#define VARNEL_PUT_BACK_H

#include <string>

class BPath;
class GvOutcome;
struct GvClashAnswers;
struct entry_ref;

// Moves the entry at ref to origin, asking what to do when the name is
// taken there; its parent folders are made again where they went. The name
// it took, or empty when it stayed where it was (told in outcome under
// shownName, or skipped). Whatever is answered, neither entry is lost: the
// one replaced goes to the trash.
std::string PutBack(const entry_ref& ref, const char* shownName, const BPath& origin,
	GvClashAnswers* answers, GvOutcome* outcome);

#endif
