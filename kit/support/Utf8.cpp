#include "Utf8.h"

namespace BPrivate {

uint32 DecodeUtf8(const uint8*& p, const uint8* end)
{
	uint8 lead = *p++;
	if (lead < 0x80)
		return lead;
	int extra = lead >= 0xf0 && lead < 0xf5 ? 3 : lead >= 0xe0 ? 2 : lead >= 0xc2 ? 1 : -1;
	if (lead >= 0xf5 || extra < 0 || end - p < extra)
		return 0xfffd;
	uint32 codepoint = lead & (0x3f >> extra);
	for (int i = 0; i < extra; i++) {
		if ((p[i] & 0xc0) != 0x80)
			return 0xfffd;
		codepoint = (codepoint << 6) | (p[i] & 0x3f);
	}
	static const uint32 kSmallest[4] = {0, 0x80, 0x800, 0x10000};
	if (codepoint < kSmallest[extra] || codepoint > 0x10ffff
		|| (codepoint >= 0xd800 && codepoint <= 0xdfff))
		return 0xfffd;
	p += extra;
	return codepoint;
}

std::string ValidUtf8(std::string_view text)
{
	static const char kReplacement[] = "\xef\xbf\xbd";
	std::string valid;
	valid.reserve(text.size());
	const uint8* p = reinterpret_cast<const uint8*>(text.data());
	const uint8* end = p + text.size();
	while (p < end) {
		const uint8* start = p;
		DecodeUtf8(p, end);
		// Only a character of one byte is plain ASCII; any other lone byte
		// did not decode.
		if (p - start == 1 && *start >= 0x80)
			valid += kReplacement;
		else
			valid.append(reinterpret_cast<const char*>(start), p - start);
	}
	return valid;
}

}
