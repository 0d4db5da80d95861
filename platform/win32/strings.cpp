#include "platform/win32/strings.h"

#include <bit>
#include <cerrno>
#include <cstring>
#include <iconv.h>
#include <vector>

namespace {

// Shift-JIS to UTF-16 in the host's byte order; a byte that does not convert becomes U+FFFD.
std::vector<WCHAR> SjisToWide(const char* text, size_t size) {
    std::vector<WCHAR> out;
    const char* target = std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE";
    iconv_t cd = iconv_open(target, "CP932");
    if (cd == reinterpret_cast<iconv_t>(-1)) return out;
    char* in = const_cast<char*>(text);
    size_t inLeft = size;
    WCHAR buffer[128];
    while (inLeft > 0) {
        char* dst = reinterpret_cast<char*>(buffer);
        size_t dstLeft = sizeof buffer;
        size_t r = iconv(cd, &in, &inLeft, &dst, &dstLeft);
        out.insert(out.end(), buffer, reinterpret_cast<WCHAR*>(dst));
        if (r == static_cast<size_t>(-1) && errno != E2BIG) {
            out.push_back(0xFFFD);
            ++in;
            --inLeft;
        }
    }
    iconv_close(cd);
    return out;
}

void AppendUtf8(std::string& out, uint32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

} // namespace

int MultiByteToWideChar(UINT codePage, DWORD, LPCSTR text, int size, LPWSTR wide, int wideSize) {
    if ((codePage != CP_ACP && codePage != 932) || !text || size == 0 || size < -1 || wideSize < 0) return 0;
    size_t length = size == -1 ? std::strlen(text) + 1 : static_cast<size_t>(size);
    std::vector<WCHAR> converted = SjisToWide(text, length);
    if (converted.empty()) return 0;
    if (converted.size() > 0x7FFFFFFF) return 0;
    int needed = static_cast<int>(converted.size());
    if (wideSize == 0) return needed;
    if (!wide || needed > wideSize) return 0;
    std::memcpy(wide, converted.data(), converted.size() * sizeof(WCHAR));
    return needed;
}

namespace win32 {

std::string WideToUtf8(LPCWSTR wide) {
    std::string out;
    for (size_t i = 0; wide[i]; ++i) {
        uint32_t c = wide[i];
        if (c >= 0xD800 && c < 0xDC00 && wide[i + 1] >= 0xDC00 && wide[i + 1] < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (wide[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c < 0xE000) {
            c = 0xFFFD;
        }
        AppendUtf8(out, c);
    }
    return out;
}

} // namespace win32
