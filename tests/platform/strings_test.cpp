/*
 * Checks the text conversions between Shift-JIS bytes, UTF-16 and UTF-8. A table of known pairs
 * fixes what MultiByteToWideChar produces, then its refusals are checked, then its output is fed
 * to WideToAnsi, which must return the original bytes even where they are not valid Shift-JIS.
 * WideToUtf8 is checked on its own. The tests share only the constant table.
 */
#include "platform/win32.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

struct Conversion {
    const char* name;
    std::string sjis;
    std::u16string wide; // with its terminator
};

// The explicit lengths count the literal's own terminator, which a plain construction would drop:
// "wave\bse_b3.wav" is 15 units, so 16.
const Conversion kConversions[] = {
    {"Ascii", "wave\\bse_b3.wav", std::u16string(u"wave\\bse_b3.wav", 16)},
    {"ShiftJis", "\x93\xFA\x96\x7B", std::u16string(u"日本", 3)},
    {"HalfWidthKana", "\xB1", std::u16string(u"ｱ", 2)},
    {"NotShiftJis", "a\x80z", std::u16string(u"a\xDC80z", 4)},         // the byte kept as a lone surrogate
    {"DuplicateForm", "\x87\x90", std::u16string(u"\xDC87\xDC90", 3)}, // NEC's form of the IBM 0x81E0
};

TEST(MultiByteToWideChar, ConvertsShiftJisWithTheTerminator) {
    for (const Conversion& c : kConversions) {
        SCOPED_TRACE(c.name);
        WCHAR wide[16];
        int n = MultiByteToWideChar(CP_ACP, 0, c.sjis.c_str(), -1, wide, 16);
        // A result of 0 means failure and compares as an empty string, so the uninitialised buffer
        // is not read.
        EXPECT_EQ(std::u16string(wide, n > 0 ? n : 0), c.wide);
        // With no buffer and size 0 the call only reports the units needed, terminator included.
        EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, c.sjis.c_str(), -1, nullptr, 0),
                  static_cast<int>(c.wide.size()));
    }
}

TEST(MultiByteToWideChar, FailsWhenTheResultDoesNotFitOrTheInputIsRefused) {
    WCHAR wide[4] = {u'x', u'x', u'x', u'x'};
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abcd", -1, wide, 4), 0); // five with the terminator
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abc", -1, wide, 4), 4);
    EXPECT_EQ(MultiByteToWideChar(1252, 0, "abc", -1, wide, 4), 0); // only the ANSI code page
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abc", 0, wide, 4), 0);
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abc", 2, wide, 4), 2); // a length without terminator
}

// A path handed from the host to the game and through a wide string back: the same bytes whatever they are.
TEST(WideToAnsi, GivesBackTheExactBytesThatMultiByteToWideCharTook) {
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"Ascii", "/tmp/warband-test-1/wave\\bse_b3.wav"},
        {"ShiftJis", "\x93\xFA\x96\x7B\xB1"},
        {"Utf8Japanese", reinterpret_cast<const char*>(u8"/tmp/日本語のフォルダ")},
        {"Utf8AccentedLatin", reinterpret_cast<const char*>(u8"/tmp/Café")},
        {"NotAnyText", "\x80\xA0\xFD\xFE\xFF\x81"},
        {"DuplicateForms", "\x87\x90\xED\x40\xFA\x40"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A byte yields at most one unit, so the byte count plus a terminator is enough; two-byte
        // characters leave some spare.
        std::vector<WCHAR> wide(c.bytes.size() + 1);
        ASSERT_GT(
            MultiByteToWideChar(CP_ACP, 0, c.bytes.c_str(), -1, wide.data(), static_cast<int>(wide.size())),
            0);
        EXPECT_EQ(win32::WideToAnsi(wide.data()), c.bytes);
    }
    const std::u16string japaneseAndAccented = u"日本é";
    EXPECT_EQ(win32::WideToAnsi(japaneseAndAccented.c_str()), "\x93\xFA\x96\x7B?"); // é has no form: '?'
}

TEST(WideToUtf8, EncodesSurrogatePairsAndReplacesUnpairedOnes) {
    EXPECT_EQ(win32::WideToUtf8(u"mp3\\日本"), "mp3\\\xE6\x97\xA5\xE6\x9C\xAC");
    EXPECT_EQ(win32::WideToUtf8(u"\U0001F600"), "\xF0\x9F\x98\x80");
    // Spelled out as an array because a lone surrogate cannot be written as a universal character
    // name; the 0 ends the string.
    const WCHAR unpaired[] = {0xD800, u'a', 0};
    // The literal is split because \xBD followed directly by "a" would be read as one longer hex
    // escape.
    EXPECT_EQ(win32::WideToUtf8(unpaired), "\xEF\xBF\xBD"
                                           "a");
}

} // namespace
