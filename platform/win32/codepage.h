// Conversions of the system's Shift-JIS (code page 932) text for the host, which speaks UTF-8.
#pragma once

#include <cstddef>
#include <string>

namespace win32 {

// Shift-JIS to UTF-8. A byte sequence that is not Shift-JIS becomes U+FFFD and the rest is still converted.
std::string SjisToUtf8(const char* sjis);

// True for the first byte of a two-byte Shift-JIS character (0x81 to 0x9F, 0xE0 to 0xFC).
bool IsSjisLeadByte(unsigned char byte);

// The Unicode code point of one Shift-JIS character of length bytes (1 or 2); false when those bytes are not
// one character of code page 932.
bool SjisCharToCodePoint(const char* bytes, size_t length, char32_t* codePoint);

} // namespace win32
