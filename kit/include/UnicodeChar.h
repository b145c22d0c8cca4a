#ifndef _UNICODE_CHAR_H
#define _UNICODE_CHAR_H

#include <SupportDefs.h>

// Characters as Unicode code points.
class BUnicodeChar {
public:
	// The lower-case form of c; c itself when it has none.
	static uint32 ToLower(uint32 c);
	// The code point *in starts with, *in moved past it; U+FFFD (and one
	// byte) for a byte that does not begin a valid sequence; 0 at the end.
	static uint32 FromUTF8(const char** in);

private:
	BUnicodeChar();
};

#endif
