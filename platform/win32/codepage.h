// Conversions of the system's Shift-JIS (code page 932) text for the host, which speaks UTF-8.
#pragma once

#include <string>

namespace win32 {

// Shift-JIS to UTF-8. A byte sequence that is not Shift-JIS becomes U+FFFD and the rest is still converted.
std::string SjisToUtf8(const char* sjis);

} // namespace win32
