/*
 * Converts code page 932 text through iconv, opening and closing a converter within each call, so
 * no conversion state passes from one call to the next. Whole strings are converted leniently,
 * with bad bytes replaced, while the single-character conversion is strict and reports failure
 * instead.
 */
#include "platform/win32/codepage.h"

#include <cerrno>
#include <cstring>
#include <iconv.h>

namespace win32 {

std::string SjisToUtf8(const char* sjis) {
    std::string out;
    iconv_t cd = iconv_open("UTF-8", "CP932");
    if (cd == reinterpret_cast<iconv_t>(-1)) return sjis;
    char* in = const_cast<char*>(sjis);
    size_t inLeft = std::strlen(sjis);
    char buffer[256];
    while (inLeft > 0) {
        char* dst = buffer;
        size_t dstLeft = sizeof buffer;
        // iconv advances in and inLeft itself. A full buffer gives E2BIG, which only means another
        // round; any other error skips one byte, so the loop always moves on.
        size_t r = iconv(cd, &in, &inLeft, &dst, &dstLeft);
        out.append(buffer, dst - buffer);
        if (r == static_cast<size_t>(-1) && errno != E2BIG) {
            out += "\xEF\xBF\xBD"; // U+FFFD for the byte that is not Shift-JIS
            ++in;
            --inLeft;
        }
    }
    iconv_close(cd);
    return out;
}

bool IsSjisLeadByte(unsigned char byte) {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

bool SjisCharToCodePoint(const char* bytes, size_t length, char32_t* codePoint) {
    iconv_t cd = iconv_open("UTF-32LE", "CP932");
    if (cd == reinterpret_cast<iconv_t>(-1)) return false;
    char* in = const_cast<char*>(bytes);
    size_t inLeft = length;
    unsigned char out[8];
    char* dst = reinterpret_cast<char*>(out);
    size_t dstLeft = sizeof out;
    size_t r = iconv(cd, &in, &inLeft, &dst, &dstLeft);
    iconv_close(cd);
    // Exactly one character: all bytes taken, four bytes out.
    if (r == static_cast<size_t>(-1) || inLeft != 0 || sizeof out - dstLeft != 4) return false;
    *codePoint = out[0] | out[1] << 8 | out[2] << 16 | static_cast<char32_t>(out[3]) << 24;
    return true;
}

} // namespace win32
