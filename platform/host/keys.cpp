/*
 * Builds one table of keys on first use and answers lookups by name or USB usage with a linear
 * scan over it. Keys with irregular codes are listed by hand, while letters, digits and F1 to F10
 * are computed from the runs in their codes. The finished table is constant, so pointers into it
 * stay valid until static destruction.
 */
#include "platform/host/keys.h"

#include <cstring>
#include <vector>

namespace host {

namespace {

// Keys whose codes follow no pattern: name, virtual key, scan code, extended, USB usage.
const KeyInfo kNamedKeys[] = {
    {"Escape", 0x1B, 0x01, false, 41},
    {"Minus", 0xBD, 0x0C, false, 45},
    {"Equals", 0xBB, 0x0D, false, 46},
    {"Backspace", 0x08, 0x0E, false, 42},
    {"Tab", 0x09, 0x0F, false, 43},
    {"LeftBracket", 0xDB, 0x1A, false, 47},
    {"RightBracket", 0xDD, 0x1B, false, 48},
    {"Return", 0x0D, 0x1C, false, 40},
    {"LeftCtrl", 0x11, 0x1D, false, 224},
    {"Semicolon", 0xBA, 0x27, false, 51},
    {"Apostrophe", 0xDE, 0x28, false, 52},
    {"Grave", 0xC0, 0x29, false, 53},
    {"LeftShift", 0x10, 0x2A, false, 225},
    {"Backslash", 0xDC, 0x2B, false, 49},
    {"Comma", 0xBC, 0x33, false, 54},
    {"Period", 0xBE, 0x34, false, 55},
    {"Slash", 0xBF, 0x35, false, 56},
    {"RightShift", 0x10, 0x36, false, 229},
    {"LeftAlt", 0x12, 0x38, false, 226},
    {"Space", 0x20, 0x39, false, 44},
    {"CapsLock", 0x14, 0x3A, false, 57},
    {"F11", 0x7A, 0x57, false, 68},
    {"F12", 0x7B, 0x58, false, 69},
    {"RightCtrl", 0x11, 0x1D, true, 228},
    {"RightAlt", 0x12, 0x38, true, 230},
    {"Home", 0x24, 0x47, true, 74},
    {"Up", 0x26, 0x48, true, 82},
    {"PageUp", 0x21, 0x49, true, 75},
    {"Left", 0x25, 0x4B, true, 80},
    {"Right", 0x27, 0x4D, true, 79},
    {"End", 0x23, 0x4F, true, 77},
    {"Down", 0x28, 0x50, true, 81},
    {"PageDown", 0x22, 0x51, true, 78},
    {"Insert", 0x2D, 0x52, true, 73},
    {"Delete", 0x2E, 0x53, true, 76},
};

// Rows of keys whose scan codes count up along the row.
struct KeyRow {
    const char* keys;
    uint8_t firstScan;
};
const KeyRow kLetterRows[] = {{"QWERTYUIOP", 0x10}, {"ASDFGHJKL", 0x1E}, {"ZXCVBNM", 0x2C}};

std::vector<KeyInfo> BuildTable() {
    // Static because the table keeps pointers into it; zero-initialised, so the second byte
    // already ends each string.
    static char names[36][2]; // one-character names of the letters and digits
    std::vector<KeyInfo> table(std::begin(kNamedKeys), std::end(kNamedKeys));
    // Runs on from the letters into the digits: slots 0 to 25, then 26 to 35.
    int n = 0;
    for (const KeyRow& row : kLetterRows) {
        for (int i = 0; row.keys[i]; ++i, ++n) {
            char c = row.keys[i];
            names[n][0] = c;
            // The virtual key is the character code itself, and the USB usage follows the
            // alphabet, not the row: W, second in its row, gets scan code 0x10 + 1 = 0x11 and
            // usage 4 + 22 = 26.
            table.push_back({names[n], static_cast<uint8_t>(c), static_cast<uint8_t>(row.firstScan + i),
                             false, static_cast<uint16_t>(4 + (c - 'A'))});
        }
    }
    for (int d = 0; d < 10; ++d, ++n) { // 1..9 then 0 on scan codes 0x02..0x0B
        // The modulo puts 0 last: d = 9 gives '0' with scan code 0x0B and usage 39.
        char c = static_cast<char>('0' + (d + 1) % 10);
        names[n][0] = c;
        table.push_back({names[n], static_cast<uint8_t>(c), static_cast<uint8_t>(0x02 + d), false,
                         static_cast<uint16_t>(30 + d)});
    }
    static const char* fnames[10] = {"F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10"};
    // F10 (f = 9) ends the run at scan code 0x44; F11 jumps to 0x57, so it and F12 are listed by
    // hand.
    for (int f = 0; f < 10; ++f)
        table.push_back({fnames[f], static_cast<uint8_t>(0x70 + f), static_cast<uint8_t>(0x3B + f), false,
                         static_cast<uint16_t>(58 + f)});
    return table;
}

const std::vector<KeyInfo>& Table() {
    static const std::vector<KeyInfo> table = BuildTable();
    return table;
}

} // namespace

// The match is exact and case-sensitive: "Z" is found, "z" gives null.
const KeyInfo* FindKeyByName(const char* name) {
    for (const KeyInfo& key : Table())
        if (std::strcmp(key.name, name) == 0) return &key;
    return nullptr;
}

const KeyInfo* AllKeys(int* count) {
    *count = static_cast<int>(Table().size());
    return Table().data();
}

const KeyInfo* FindKeyByUsbUsage(int usage) {
    for (const KeyInfo& key : Table())
        if (key.usbUsage == usage) return &key;
    return nullptr;
}

} // namespace host
