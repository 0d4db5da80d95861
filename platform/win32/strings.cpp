#include "platform/win32/strings.h"

#include "platform/win32/codepage.h"

#include <bit>
#include <cstring>
#include <iconv.h>
#include <vector>

namespace {

// A byte that is not kept as a character of code page 932 travels as the lone surrogate U+DC00 + byte
// (bytes 0x80 to 0xFF; every byte below is ASCII), which no character of the code page decodes to.
constexpr WCHAR kKeptByte = 0xDC00;

bool IsKeptByte(WCHAR unit) { return unit >= kKeptByte + 0x80 && unit <= kKeptByte + 0xFF; }

// Both directions of code page 932 for one character at a time.
class Cp932 {
public:
    Cp932() : m_ToWide(iconv_open(Wide(), "CP932")), m_ToSjis(iconv_open("CP932", Wide())) {}
    ~Cp932() {
        if (Opened(m_ToWide)) iconv_close(m_ToWide);
        if (Opened(m_ToSjis)) iconv_close(m_ToSjis);
    }
    Cp932(const Cp932&) = delete;
    Cp932& operator=(const Cp932&) = delete;

    bool Ok() const { return Opened(m_ToWide) && Opened(m_ToSjis); }

    // The UTF-16 unit of length bytes (1 or 2) that are one character and that the unit encodes back to
    // exactly; false otherwise (a code page 932 duplicate such as an NEC-selected IBM kanji encodes to its
    // IBM form, so it is not kept as a character).
    bool Decode(const char* bytes, size_t length, WCHAR* unit) {
        char* in = const_cast<char*>(bytes);
        size_t inLeft = length;
        char* out = reinterpret_cast<char*>(unit);
        size_t outLeft = sizeof *unit;
        bool one = Convert(m_ToWide, &in, &inLeft, &out, &outLeft) && inLeft == 0 && outLeft == 0;
        char back[2];
        return one && Encode(*unit, back) == length && std::memcmp(back, bytes, length) == 0;
    }

    // The code page 932 bytes of one UTF-16 unit into out; their count, 0 when the unit has none.
    size_t Encode(WCHAR unit, char (&out)[2]) {
        char* in = reinterpret_cast<char*>(&unit);
        size_t inLeft = sizeof unit;
        char* dst = out;
        size_t dstLeft = sizeof out;
        if (!Convert(m_ToSjis, &in, &inLeft, &dst, &dstLeft) || inLeft != 0) return 0;
        return sizeof out - dstLeft;
    }

private:
    static const char* Wide() { return std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE"; }
    static bool Opened(iconv_t cd) { return cd != reinterpret_cast<iconv_t>(-1); }
    // One conversion; a failed one leaves the descriptor in its initial state for the next.
    static bool Convert(iconv_t cd, char** in, size_t* inLeft, char** out, size_t* outLeft) {
        if (iconv(cd, in, inLeft, out, outLeft) != static_cast<size_t>(-1)) return true;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        return false;
    }

    iconv_t m_ToWide;
    iconv_t m_ToSjis;
};

// Shift-JIS to UTF-16, every byte accounted for: the exact bytes come back from win32::WideToAnsi.
std::vector<WCHAR> SjisToWide(const char* text, size_t size) {
    std::vector<WCHAR> out;
    Cp932 cp;
    if (!cp.Ok()) return out;
    for (size_t i = 0; i < size;) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const size_t length = win32::IsSjisLeadByte(byte) && i + 1 < size ? 2 : 1;
        WCHAR unit;
        if (cp.Decode(text + i, length, &unit)) {
            out.push_back(unit);
            i += length;
        } else {
            out.push_back(static_cast<WCHAR>(kKeptByte + byte));
            ++i;
        }
    }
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

std::string WideToAnsi(LPCWSTR wide) {
    std::string out;
    Cp932 cp;
    for (size_t i = 0; wide[i]; ++i) {
        char bytes[2];
        if (IsKeptByte(wide[i]))
            out += static_cast<char>(wide[i] - kKeptByte);
        else if (size_t length = cp.Ok() ? cp.Encode(wide[i], bytes) : 0)
            out.append(bytes, length);
        else
            out += '?';
    }
    return out;
}

} // namespace win32
