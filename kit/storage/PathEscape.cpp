/*
 * Percent-encodes a path so that letters, digits, '-', '.', '_', '~' and '/' stay as they are, and
 * every other byte becomes '%' plus two uppercase hex digits. It also decodes such text back,
 * accepting either case.
 */
#include <PathEscape.h>

namespace {

int HexValue(char digit)
{
	if (digit >= '0' && digit <= '9')
		return digit - '0';
	if (digit >= 'a' && digit <= 'f')
		return digit - 'a' + 10;
	if (digit >= 'A' && digit <= 'F')
		return digit - 'A' + 10;
	return -1;
}

}

std::string escape_path(const std::string& path)
{
	static const char kHex[] = "0123456789ABCDEF";
	std::string escaped;
	for (unsigned char c : path) {
		if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
			|| c == '-' || c == '.' || c == '_' || c == '~' || c == '/') {
			escaped += char(c);
		} else {
			escaped += '%';
			escaped += kHex[c >> 4];
			escaped += kHex[c & 0xf];
		}
	}
	return escaped;
}

bool unescape_path(const std::string& escaped, std::string* path)
{
	std::string decoded;
	for (size_t i = 0; i < escaped.size(); i++) {
		if (escaped[i] != '%') {
			decoded += escaped[i];
			continue;
		}
		int high = i + 2 < escaped.size() ? HexValue(escaped[i + 1]) : -1;
		int low = high >= 0 ? HexValue(escaped[i + 2]) : -1;
		// Fails on a '%' without two hex digits after it ("a%4", "%zz") and on "%00", which would
		// put a NUL into the path; *path is left unchanged on failure.
		if (low < 0 || (high == 0 && low == 0))
			return false;
		decoded += char(high << 4 | low);
		i += 2;
	}
	*path = decoded;
	return true;
}
