#include "panes/ViewChoice.h"

#include <UnicodeChar.h>

#include <algorithm>
#include <cstring>

namespace {

// UTF-8 keeps the order of code points in the order of its bytes.
void AppendUtf8(std::string* key, uint32 c)
{
	if (c < 0x80) {
		*key += char(c);
		return;
	}
	if (c < 0x800) {
		*key += char(0xc0 | c >> 6);
	} else {
		if (c < 0x10000)
			*key += char(0xe0 | c >> 12);
		else {
			*key += char(0xf0 | c >> 18);
			*key += char(0x80 | (c >> 12 & 0x3f));
		}
		*key += char(0x80 | (c >> 6 & 0x3f));
	}
	*key += char(0x80 | (c & 0x3f));
}

bool IsDigit(char c)
{
	return c >= '0' && c <= '9';
}

}

// A run of digits is "0" (where no letter's encoding starts), its length
// without the leading zeros in two bytes, then those digits: a longer
// number is a larger one. A zero byte ends the folded name, below anything
// a name holds, so that a name goes before the names it begins.
void AppendNaturalKey(std::string* key, const char* name)
{
	std::string zeros;
	size_t length = std::strlen(name);
	// Enough for most names, each byte in the key and again at its end.
	key->reserve(key->size() + 2 * length + 8);
	const char* next = name;
	while (*next != '\0') {
		if (*next >= 'A' && *next <= 'Z') {
			*key += char(*next++ + 'a' - 'A');
			continue;
		}
		if (uint8(*next) < 0x80 && !IsDigit(*next)) {
			*key += *next++;
			continue;
		}
		if (!IsDigit(*next)) {
			AppendUtf8(key, BUnicodeChar::ToLower(BUnicodeChar::FromUTF8(&next)));
			continue;
		}
		const char* start = next;
		while (*next == '0')
			next++;
		const char* significant = next;
		while (IsDigit(*next))
			next++;
		size_t digits = next - significant;
		*key += '0';
		*key += char(digits >> 8);
		*key += char(digits & 0xff);
		key->append(significant, digits);
		zeros += char(std::min<size_t>(significant - start, 255));
	}
	*key += '\0';
	*key += zeros;
	key->append(name, length);
}
