/*
 * Tests the Win32 memory and GDI calls in use here: global blocks, 24-bit DIB sections, memory DCs
 * and text output. The text tests mostly draw through Canvas, which fills a bitmap with green and
 * returns the coordinates of the pixels that changed. Glyphs can then be compared as sets that are
 * shifted, joined or clipped, without storing reference images. Handles follow one order
 * throughout: an object is selected out of its DC before it is deleted.
 */
#include "platform/host/headless/headless.h"
#include "platform/win32.h"
#include "tests/platform/dib_info.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <utility>

namespace {

TEST(GlobalMemory, BlocksAreZeroFilledAndKeepTheirAddressWhileLocked) {
    headless::Reset();
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 10);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(GlobalSize(block), 10u);
    auto* bytes = static_cast<uint8_t*>(GlobalLock(block));
    ASSERT_NE(bytes, nullptr);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(bytes[i], 0) << i;
    // Locks nest: this second lock returns the same address and needs its own unlock. GlobalUnlock
    // returns FALSE when the count reaches zero, which here means success.
    EXPECT_EQ(GlobalLock(block), bytes);
    EXPECT_TRUE(GlobalUnlock(block));  // still locked once
    EXPECT_FALSE(GlobalUnlock(block)); // unlocked
    EXPECT_EQ(GlobalFree(block), nullptr);
}

// An injected failure lasts for one call, so the same call succeeds when repeated. GlobalFree
// reports failure by returning the handle, which remains valid and is freed on the next line.
TEST(GlobalMemory, InjectedFailures) {
    headless::Reset();
    headless::FailNext("GlobalAlloc");
    EXPECT_EQ(GlobalAlloc(GMEM_MOVEABLE, 4), nullptr);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 4);
    headless::FailNext("GlobalLock");
    EXPECT_EQ(GlobalLock(block), nullptr);
    headless::FailNext("GlobalFree");
    EXPECT_EQ(GlobalFree(block), block); // not freed
    EXPECT_EQ(GlobalFree(block), nullptr);
}

TEST(DibSection, RowsArePaddedToFourBytesAndZeroFilled) {
    BITMAPINFO info = Info24(5, 3);
    void* bits = nullptr;
    HBITMAP section = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(section, nullptr);
    ASSERT_NE(bits, nullptr);
    const auto* bytes = static_cast<const uint8_t*>(bits);
    // A row of 5 pixels takes 15 bytes, rounded up to 16, so three rows occupy 48. The memory
    // belongs to the section and must not be read after DeleteObject.
    for (int i = 0; i < 16 * 3; ++i)
        ASSERT_EQ(bytes[i], 0) << i; // 15 bytes + 1 padding per row, all there
    EXPECT_TRUE(DeleteObject(section));
    EXPECT_FALSE(DeleteObject(section)); // gone
}

TEST(DibSection, RefusesWhatItDoesNotHold) {
    struct Case {
        const char* name;
        void (*change)(BITMAPINFOHEADER&);
    };
    // Each case changes one field of a header that is otherwise accepted, so a refusal can be
    // traced to that field.
    const Case cases[] = {
        {"8 bits", [](BITMAPINFOHEADER& h) { h.biBitCount = 8; }},
        {"32 bits", [](BITMAPINFOHEADER& h) { h.biBitCount = 32; }},
        {"top-down rows", [](BITMAPINFOHEADER& h) { h.biHeight = -3; }},
        {"no width", [](BITMAPINFOHEADER& h) { h.biWidth = 0; }},
        {"compressed", [](BITMAPINFOHEADER& h) { h.biCompression = 1; }},
        {"short header", [](BITMAPINFOHEADER& h) { h.biSize = 12; }},
    };
    for (const Case& c : cases) {
        BITMAPINFO info = Info24(4, 3);
        c.change(info.bmiHeader);
        // Starts as a non-null pointer so that the check below proves the failed call cleared it.
        void* bits = &info;
        EXPECT_EQ(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0), nullptr) << c.name;
        EXPECT_EQ(bits, nullptr) << c.name;
    }
}

TEST(MemoryDC, SelectionGivesBackWhatWasSelectedAndGuardsDeletion) {
    BITMAPINFO info = Info24(4, 4);
    void* bits;
    HBITMAP section = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HFONT font = CreateFontA(14, 0, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    HDC other = CreateCompatibleDC(nullptr);

    // SelectObject returns the previous object of the same kind, so these are the DC's initial
    // bitmap and font. They are needed later to free the section and font for deletion.
    HGDIOBJ stockBitmap = SelectObject(dc, section);
    HGDIOBJ stockFont = SelectObject(dc, font);
    ASSERT_NE(stockBitmap, nullptr);
    ASSERT_NE(stockFont, nullptr);
    EXPECT_EQ(SelectObject(other, section), nullptr); // one DC at a time
    EXPECT_FALSE(DeleteObject(section));              // still selected
    EXPECT_FALSE(DeleteObject(font));
    EXPECT_EQ(SelectObject(dc, stockFont), font);
    EXPECT_EQ(SelectObject(dc, stockBitmap), section);
    EXPECT_TRUE(DeleteObject(stockBitmap)); // stock objects stay usable
    EXPECT_TRUE(DeleteDC(dc));
    EXPECT_TRUE(DeleteDC(other));
    EXPECT_TRUE(DeleteObject(section));
    EXPECT_TRUE(DeleteObject(font));
    EXPECT_FALSE(DeleteObject(nullptr));
}

// The first call of each pair also pins the defaults of a new DC: opaque background mode and black
// text.
TEST(MemoryDC, ModesAndColoursGiveBackThePreviousValue) {
    HDC dc = CreateCompatibleDC(nullptr);
    EXPECT_EQ(SetBkMode(dc, TRANSPARENT), OPAQUE);
    EXPECT_EQ(SetBkMode(dc, OPAQUE), TRANSPARENT);
    EXPECT_EQ(SetTextColor(dc, 0x123456), 0u);
    EXPECT_EQ(SetTextColor(dc, 0), 0x123456u);
    DeleteDC(dc);
}

// A green 24-bit surface with a memory DC and a font, as the text layers use them.
class Canvas {
public:
    Canvas(int width, int height, int fontHeight, int weight = FW_SEMIBOLD)
        : m_Width(width), m_Height(height) {
        BITMAPINFO info = Info24(width, height);
        void* bits;
        m_Section = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        m_Bits = static_cast<uint8_t*>(bits);
        // Rows are padded to a multiple of four bytes: a width of 5 gives 15, then 16, while a
        // width of 64 gives 192 and needs no padding.
        m_Stride = (width * 3 + 3) / 4 * 4;
        m_DC = CreateCompatibleDC(nullptr);
        // The previous objects are kept because the destructor has to select them back.
        m_OldBitmap = SelectObject(m_DC, m_Section);
        m_Font = CreateFontA(fontHeight, 0, 0, 0, weight, 0, 0, 0, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, PROOF_QUALITY, FIXED_PITCH | FF_MODERN, nullptr);
        m_OldFont = SelectObject(m_DC, m_Font);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                Set(x, y, 0x00FF00);
    }
    // A selected section or font cannot be deleted, so both are swapped out first.
    ~Canvas() {
        SelectObject(m_DC, m_OldFont);
        SelectObject(m_DC, m_OldBitmap);
        DeleteDC(m_DC);
        DeleteObject(m_Section);
        DeleteObject(m_Font);
    }

    // Draws white text; the pixels that are no longer green.
    std::set<std::pair<int, int>> Draw(const std::string& text, int x, int y) {
        // The canvas is not repainted between calls, so a second Draw would also return the ink of
        // the first. The tests use a fresh Canvas for each drawing they compare.
        SetBkMode(m_DC, TRANSPARENT);
        SetTextColor(m_DC, 0xFFFFFF);
        EXPECT_TRUE(TextOutA(m_DC, x, y, text.data(), static_cast<int>(text.size())));
        std::set<std::pair<int, int>> ink;
        for (int py = 0; py < m_Height; ++py)
            for (int px = 0; px < m_Width; ++px)
                if (Get(px, py) != 0x00FF00) ink.insert({px, py});
        return ink;
    }
    // 0x00RRGGBB of the pixel at (x, y) from the top.
    uint32_t Get(int x, int y) const {
        // Rows are stored bottom-up, so y = 0 is the last row in memory; with a height of 16 it is
        // row 15. Each pixel is stored as blue, green, red.
        const uint8_t* p = m_Bits + (m_Height - 1 - y) * m_Stride + x * 3;
        return p[2] << 16 | p[1] << 8 | p[0];
    }
    void Set(int x, int y, uint32_t rgb) {
        uint8_t* p = m_Bits + (m_Height - 1 - y) * m_Stride + x * 3;
        p[0] = static_cast<uint8_t>(rgb);
        p[1] = static_cast<uint8_t>(rgb >> 8);
        p[2] = static_cast<uint8_t>(rgb >> 16);
    }

    // Public so that a test can set its own modes and colours instead of those Draw applies.
    HDC m_DC;

private:
    int m_Width, m_Height, m_Stride;
    // Points into the memory of m_Section and is valid only while that section exists.
    uint8_t* m_Bits;
    HBITMAP m_Section;
    HFONT m_Font;
    HGDIOBJ m_OldBitmap, m_OldFont;
};

using Ink = std::set<std::pair<int, int>>;

// Coordinates may become negative or leave the bitmap; a caller that needs clipping does it
// itself.
Ink Shifted(const Ink& ink, int dx, int dy) {
    Ink out;
    for (auto [x, y] : ink)
        out.insert({x + dx, y + dy});
    return out;
}

// A pixel present in both sets counts once, as it would on the bitmap.
Ink Joined(const Ink& a, const Ink& b) {
    Ink out = a;
    out.insert(b.begin(), b.end());
    return out;
}

// Half-width characters take half the cell height in width, full-width characters the whole height; every
// glyph pixel lies inside its character's cell.
TEST(TextOut, CellsAreHalfOrFullHeightWideAndHoldTheirGlyphs) {
    const struct {
        const char* text; // one character
        int cells;        // its width in half-width cells
    } characters[] = {{"A", 1}, {"g", 1}, {"ｱ", 1}, {"あ", 2}, {"亜", 2}};
    for (int height : {10, 14, 22}) {
        // The heights are even, so two half cells make exactly one full cell: at 22, a half cell
        // is 11 wide and a full one 22.
        int half = height / 2;
        for (const auto& c : characters) {
            SCOPED_TRACE(std::string(c.text) + " at height " + std::to_string(height));
            Canvas one(128, 32, height), two(128, 32, height);
            Ink glyph = one.Draw(c.text, 4, 2);
            // Without this check, a character that drew nothing would pass the bounds and the
            // doubling comparison.
            ASSERT_FALSE(glyph.empty());
            for (auto [x, y] : glyph) {
                EXPECT_GE(x, 4);
                EXPECT_LT(x, 4 + c.cells * half);
                EXPECT_GE(y, 2);
                EXPECT_LT(y, 2 + height);
            }
            // Drawing the character twice must repeat the same pixels exactly one cell further on,
            // which tests the advance as well as the shape.
            EXPECT_EQ(two.Draw(std::string(c.text) + c.text, 4, 2),
                      Joined(glyph, Shifted(glyph, c.cells * half, 0)));
        }
    }
}

// At a height drawn from outlines (the bitmap fonts of the small heights keep their own strokes).
TEST(TextOut, WeightSixHundredIsEmboldened) {
    // The two canvases differ only in weight, so the extra pixels come from the emboldening.
    Canvas regular(64, 32, 22, FW_NORMAL), bold(64, 32, 22, FW_SEMIBOLD);
    Ink thin = regular.Draw("H", 0, 0), thick = bold.Draw("H", 0, 0);
    EXPECT_GT(thick.size(), thin.size());
}

TEST(TextOut, ClipsToTheBitmapOnEverySide) {
    Canvas reference(64, 64, 22);
    Ink whole = reference.Draw("亜", 20, 20);
    // The reference glyph lies wholly inside, in columns 20 to 41. At x = -9 it shifts by -29, and
    // only its columns from 29 on remain, landing at 0 to 12. The last two positions leave the
    // bitmap completely, so the expected set is empty, yet Draw still requires TextOutA to
    // succeed.
    const struct { int x, y; } positions[] = {{-9, -7}, {50, 55}, {-30, 20}, {20, 70}};
    for (auto p : positions) {
        Canvas canvas(64, 64, 22);
        Ink expected;
        for (auto [x, y] : Shifted(whole, p.x - 20, p.y - 20))
            if (x >= 0 && x < 64 && y >= 0 && y < 64) expected.insert({x, y});
        EXPECT_EQ(canvas.Draw("亜", p.x, p.y), expected) << p.x << "," << p.y;
    }
}

// A byte that is no character takes its cell, draws nothing and does not stop the text.
TEST(TextOut, BytesThatAreNoCharacterDrawNothing) {
    // In the first case 0x82 takes one cell and the space after it keeps its own, so the A lands
    // in the third cell; the bad lead byte must not swallow its neighbour. The split literals stop
    // the A from being read as another hex digit.
    const struct {
        std::string text, same; // text draws the same pixels as same
    } cases[] = {
        {"\x82 A", "  A"}, // a lead byte followed by a byte that cannot end it
        {"A\x82", "A"},    // a lead byte at the end
        {"\x01"
         "A",
         " A"}, // a control character
        {"\x7F"
         "A",
         " A"},
        {"\xA0"
         "A",
         " A"}, // a byte code page 932 does not use
    };
    for (const auto& c : cases) {
        Canvas a(64, 16, 14), b(64, 16, 14);
        EXPECT_EQ(a.Draw(c.text, 0, 0), b.Draw(c.same, 0, 0)) << c.same;
    }
}

TEST(TextOut, DrawsOnlyGlyphPixelsInTheTextColour) {
    Canvas canvas(64, 16, 14);
    SetBkMode(canvas.m_DC, OPAQUE); // the background is never filled
    // A COLORREF holds red in its low byte, while Get returns red in the high one, so 0x0000FF is
    // expected back as 0xFF0000. The exact comparison also rules out blended edge pixels.
    SetTextColor(canvas.m_DC, 0x0000FF);
    ASSERT_TRUE(TextOutA(canvas.m_DC, 2, 1, "Ab", 2));
    int text = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 64; ++x) {
            uint32_t rgb = canvas.Get(x, y);
            if (rgb == 0xFF0000)
                ++text; // COLORREF red shows as red
            else
                EXPECT_EQ(rgb, 0x00FF00u) << x << "," << y;
        }
    // Guards against passing with an untouched green canvas.
    EXPECT_GT(text, 0);
}

// Having no section selected is not an error for text output, but having no DC is.
TEST(TextOut, OnTheStockBitmapDrawsNothingAndSucceeds) {
    HDC dc = CreateCompatibleDC(nullptr);
    EXPECT_TRUE(TextOutA(dc, 0, 0, "A", 1));
    DeleteDC(dc);
    EXPECT_FALSE(TextOutA(nullptr, 0, 0, "A", 1));
}

} // namespace
