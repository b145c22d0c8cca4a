#ifndef KIT_PRIVATE_UTF8_H
#define KIT_PRIVATE_UTF8_H

#include <string>
#include <string_view>

#include <SupportDefs.h>

namespace BPrivate {

// The code point at p, moving p past it. A byte that does not start a
// well-formed sequence (stray, overlong, surrogate, cut short) decodes alone
// as U+FFFD, so text always reads the same way wherever the kit reads it.
uint32 DecodeUtf8(const uint8*& p, const uint8* end);

// text as valid UTF-8, every byte that does not decode replaced by U+FFFD:
// the form in which the kit hands text to the display, which takes nothing
// else, while the program's own strings keep their bytes.
std::string ValidUtf8(std::string_view text);

}

#endif
