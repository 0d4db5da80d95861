// The shapes of the glyphs TextOutA draws at the heights and the weight the game asks for: counters stay
// open and strokes stay apart when weight 600 emboldens them.

#include "platform/win32.h"
#include "platform/win32/fonts.h"
#include "tests/platform/dib_info.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

const int kHeights[] = {10, 12, 14, 16, 22};

// The ink of one character cell, background outside it.
struct Cell {
    int width = 0, height = 0;
    std::vector<bool> ink;
    bool At(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height && ink[y * width + x]; }
};

// Text drawn as the text layers draw it: a font from CreateFontA selected into a memory DC that holds a
// 24-bit DIB section, TextOutA in white on black; the result cut into the characters' cells.
std::vector<Cell> DrawCells(const std::string& text, int height, int weight) {
    const int half = (height + 1) / 2, width = static_cast<int>(text.size()) * half + 2, rows = height + 2;
    BITMAPINFO info = Info24(width, rows);
    void* bits = nullptr;
    HBITMAP section = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ oldBitmap = SelectObject(dc, section);
    HFONT font = CreateFontA(height, 0, 0, 0, weight, 0, 0, 0, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, PROOF_QUALITY, FIXED_PITCH | FF_MODERN, nullptr);
    HGDIOBJ oldFont = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, 0xFFFFFF);
    EXPECT_TRUE(TextOutA(dc, 1, 1, text.data(), static_cast<int>(text.size())));

    const int stride = (width * 3 + 3) / 4 * 4;
    const auto* pixels = static_cast<const uint8_t*>(bits);
    std::vector<Cell> cells;
    for (size_t i = 0, x0 = 1; i < text.size(); ++i) {
        auto lead = static_cast<unsigned char>(text[i]);
        bool wide = ((lead >= 0x81 && lead <= 0x9F) || lead >= 0xE0) && i + 1 < text.size();
        Cell cell;
        cell.width = wide ? 2 * half : half;
        cell.height = height;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < cell.width; ++x)
                cell.ink.push_back(pixels[(rows - 2 - y) * stride + (static_cast<int>(x0) + x) * 3] != 0);
        cells.push_back(cell);
        x0 += cell.width;
        i += wide;
    }
    SelectObject(dc, oldFont);
    SelectObject(dc, oldBitmap);
    DeleteDC(dc);
    DeleteObject(section);
    DeleteObject(font);
    return cells;
}

Cell DrawOne(const std::string& character, int height, int weight) {
    return DrawCells(character, height, weight).at(0);
}

// Enclosed pieces of background (4-connected, as ink is 8-connected) that do not reach past the cell.
int Holes(const Cell& cell) {
    const int w = cell.width + 2, h = cell.height + 2;
    std::vector<int> piece(w * h, 0);
    int pieces = 0;
    for (int start = 0; start < w * h; ++start) {
        if (piece[start] || cell.At(start % w - 1, start / w - 1)) continue;
        piece[start] = ++pieces;
        std::vector<int> open{start};
        while (!open.empty()) {
            int p = open.back();
            open.pop_back();
            const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
            for (const auto& s : steps) {
                int x = p % w + s[0], y = p / w + s[1];
                if (x < 0 || y < 0 || x >= w || y >= h || piece[y * w + x] || cell.At(x - 1, y - 1)) continue;
                piece[y * w + x] = pieces;
                open.push_back(y * w + x);
            }
        }
    }
    return pieces - 1; // the first piece is the background around the glyph
}

// Width of the stem of "I" at half its height: the width of one stroke at this height and weight.
int StemWidth(int height, int weight) {
    Cell i = DrawOne("I", height, weight);
    int widest = 0;
    for (int y = 0; y < i.height; ++y) {
        int run = 0;
        for (int x = 0; x < i.width; ++x)
            if (i.At(x, y))
                widest = std::max(widest, ++run);
            else
                run = 0;
        if (y == i.height / 2) return widest;
        widest = 0;
    }
    return widest;
}

// Whether some square of side pixels is all ink: strokes run together there, as a counter filled in.
bool HasFilledBox(const Cell& cell, int side) {
    for (int y = 0; y + side <= cell.height; ++y)
        for (int x = 0; x + side <= cell.width; ++x) {
            bool filled = true;
            for (int dy = 0; dy < side && filled; ++dy)
                for (int dx = 0; dx < side && filled; ++dx)
                    filled = cell.At(x + dx, y + dy);
            if (filled) return true;
        }
    return false;
}

// The holes each glyph has: a zero may be slashed, the tail of a Q may cross its bowl, and a bitmap 5 may
// close its elbow on one pixel. Stroke letters and digits keep background between their strokes.
struct Shape {
    const char* character;
    int fewestHoles, mostHoles;
};
const Shape kShapes[] = {
    {"0", 1, 2},  {"1", 0, 0},  {"2", 0, 0}, {"3", 0, 0},  {"4", 1, 1},  {"5", 0, 1},  {"6", 1, 1},
    {"7", 0, 0},  {"8", 2, 2},  {"9", 1, 1}, {"A", 1, 1},  {"B", 2, 2},  {"C", 0, 0},  {"D", 1, 1},
    {"E", 0, 0},  {"F", 0, 0},  {"G", 0, 0}, {"H", 0, 0},  {"I", 0, 0},  {"K", 0, 0},  {"L", 0, 0},
    {"M", 0, 0},  {"N", 0, 0},  {"O", 1, 1}, {"P", 1, 1},  {"Q", 1, 2},  {"R", 1, 1},  {"S", 0, 0},
    {"T", 0, 0},  {"U", 0, 0},  {"W", 0, 0}, {"X", 0, 0},  {"Y", 0, 0},  {"a", 1, 1},  {"e", 1, 1},
    {"l", 0, 0},  {"m", 0, 0},  {":", 0, 0}, {"日", 2, 2}, {"口", 1, 1}, {"回", 2, 2}, {"目", 3, 3},
    {"川", 0, 0}, {"三", 0, 0},
};

const Shape* ShapeOf(const std::string& character) {
    for (const Shape& shape : kShapes)
        if (character == shape.character) return &shape;
    return nullptr;
}

// What is wrong with one drawn character against its table entry, when it has one, and its drawing at
// weight 400; empty when nothing is.
std::string Faults(const Shape* shape, const Cell& bold, const Cell& regular, int boxSide) {
    std::string faults;
    int holes = Holes(bold);
    if (shape && (holes < shape->fewestHoles || holes > shape->mostHoles))
        faults += " " + std::to_string(holes) + " holes at weight 600;";
    if (holes != Holes(regular)) faults += " " + std::to_string(Holes(regular)) + " holes at weight 400;";
    if (HasFilledBox(bold, boxSide)) faults += " strokes run together;";
    return faults;
}

std::string Picture(const Cell& cell) {
    std::string picture;
    for (int y = 0; y < cell.height; ++y) {
        for (int x = 0; x < cell.width; ++x)
            picture += cell.At(x, y) ? '#' : '.';
        picture += '\n';
    }
    return picture;
}

TEST(GlyphShapes, WeightSixHundredKeepsHolesAndGapsOfEveryGlyph) {
    for (int height : kHeights) {
        int boxSide = StemWidth(height, FW_SEMIBOLD) + 2;
        for (const Shape& shape : kShapes) {
            Cell bold = DrawOne(shape.character, height, FW_SEMIBOLD);
            Cell regular = DrawOne(shape.character, height, FW_NORMAL);
            std::string faults = Faults(&shape, bold, regular, boxSide);
            EXPECT_EQ(faults, "") << shape.character << " at height " << height << "\n" << Picture(bold);
        }
    }
}

// The labels and numbers of the unit panel, the race list, the save panel and the title's lines, drawn as
// whole strings: every cell keeps its glyph's shape (the holes of its table entry, or those it has at weight
// 400 for a letter such as "s", whose terminal may close a counter corner to corner in a small bitmap font).
TEST(GlyphShapes, LabelsAndNumbersKeepEveryCharacter) {
    const char* labels[] = {"TGH", "INT", "MND", "CON", "LUK", "8", "80", "Lm:3", "NameCls", "FILE 08", "MW"};
    for (int height : kHeights) {
        int boxSide = StemWidth(height, FW_SEMIBOLD) + 2;
        for (std::string label : labels) {
            std::vector<Cell> bold = DrawCells(label, height, FW_SEMIBOLD);
            std::vector<Cell> regular = DrawCells(label, height, FW_NORMAL);
            ASSERT_EQ(bold.size(), label.size());
            for (size_t i = 0; i < label.size(); ++i) {
                std::string faults = Faults(ShapeOf(label.substr(i, 1)), bold[i], regular[i], boxSide);
                EXPECT_EQ(faults, "") << label << "[" << i << "] at height " << height << "\n"
                                      << Picture(bold[i]);
            }
        }
    }
}

// Weight 600 is still bolder than 400 where the glyphs come from outlines: the emboldening keeps shapes
// without vanishing. (The bitmap fonts of heights 10 to 16 keep their own strokes.)
TEST(GlyphShapes, WeightSixHundredAddsInkWhereGlyphsAreOutlines) {
    for (int height : {18, 22, 24}) {
        int bold = 0, regular = 0;
        for (const Cell& cell : DrawCells("TGHINTMND80", height, FW_SEMIBOLD))
            bold += static_cast<int>(std::count(cell.ink.begin(), cell.ink.end(), true));
        for (const Cell& cell : DrawCells("TGHINTMND80", height, FW_NORMAL))
            regular += static_cast<int>(std::count(cell.ink.begin(), cell.ink.end(), true));
        EXPECT_GT(bold, regular * 11 / 10) << "height " << height;
    }
}

// A bitmap font has no em to scale by: asked for a height it has no strike of, it draws at its nearest one.
TEST(FontFaces, BitmapFontsOpenAtEveryHeightAndDrawTheirGlyphs) {
    const struct {
        const char* path;
        win32::CharCodes codes;
        const char* character; // Shift-JIS
    } files[] = {
        {"/usr/share/fonts/X11/misc/mplus_j10r-iso.pcf.gz", win32::CharCodes::Unicode, "A"},
        {"/usr/share/fonts/X11/misc/mplus_j10r-jisx0201.pcf.gz", win32::CharCodes::Jis0201, "ｱ"},
        {"/usr/share/fonts/X11/misc/mplus_j12r.pcf.gz", win32::CharCodes::Jis0208, "亜"},
    };
    const char32_t codePoints[] = {U'A', U'\uFF71', U'\u4E9C'};
    for (int height : {1, 10, 14, 40}) {
        for (size_t i = 0; i < std::size(files); ++i) {
            SCOPED_TRACE(std::string(files[i].path) + " at height " + std::to_string(height));
            auto face = win32::FontFace::Open(files[i].path, 0, files[i].codes, height);
            ASSERT_NE(face, nullptr);
            EXPECT_GT(face->Ascent(), 0);
            const auto* sjis = reinterpret_cast<const unsigned char*>(files[i].character);
            win32::GlyphImage image;
            ASSERT_TRUE(
                face->Render(sjis, static_cast<int>(std::strlen(files[i].character)), codePoints[i], &image));
            EXPECT_GT(std::count(image.ink.begin(), image.ink.end(), 1), 3);
        }
    }
    EXPECT_EQ(win32::FontFace::Open("/nonexistent.pcf", 0, win32::CharCodes::Unicode, 10), nullptr);
}

// Characters a file does not have are left to the next face: code page 932's own rows past JIS X 0208
// are no glyph of a JIS X 0208 font, and a kanji is none of a one-byte font.
TEST(FontFaces, CharactersOutsideAFilesEncodingAreNotFound) {
    auto jis = win32::FontFace::Open("/usr/share/fonts/X11/misc/mplus_j10r.pcf.gz", 0,
                                     win32::CharCodes::Jis0208, 10);
    auto kana = win32::FontFace::Open("/usr/share/fonts/X11/misc/mplus_j10r-jisx0201.pcf.gz", 0,
                                      win32::CharCodes::Jis0201, 10);
    ASSERT_NE(jis, nullptr);
    ASSERT_NE(kana, nullptr);
    win32::GlyphImage image;
    const unsigned char ibmKanji[] = {0xFA, 0x5C}, a[] = {'A'}, kanji[] = {0x88, 0x9F};
    EXPECT_FALSE(jis->Render(ibmKanji, 2, U'\u7E8A', &image));
    EXPECT_FALSE(jis->Render(a, 1, U'A', &image));
    EXPECT_FALSE(kana->Render(a, 1, U'A', &image));
    EXPECT_FALSE(kana->Render(kanji, 2, U'\u4E9C', &image));
    EXPECT_TRUE(jis->Render(kanji, 2, U'\u4E9C', &image));
}

} // namespace
