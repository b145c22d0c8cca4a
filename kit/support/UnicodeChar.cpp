#include <UnicodeChar.h>

#include <glib.h>

#include "Utf8.h"

uint32 BUnicodeChar::ToLower(uint32 c)
{
	return g_unichar_tolower(c);
}

uint32 BUnicodeChar::FromUTF8(const char** in)
{
	if (**in == '\0')
		return 0;
	const uint8* p = reinterpret_cast<const uint8*>(*in);
	// A NUL stops a sequence as any byte outside it does, so the bound
	// never lets the decoder past the end of the text.
	uint32 c = BPrivate::DecodeUtf8(p, p + 4);
	*in = reinterpret_cast<const char*>(p);
	return c;
}
