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

} // namespace win32
