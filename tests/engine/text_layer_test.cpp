/*
 * Checks a text layer by drawing into its bitmap and reading the pixels back. A layer needs its
 * surface before its font, since GiveFont selects the font into the surface's device context; then
 * a fill gives a known background and the text is drawn over it. The shadow test draws the same
 * text twice, once plainly to learn which pixels the glyphs cover and once with the shadow, and
 * compares every pixel.
 */
#include "engine/image/text_layer.h"

#include "platform/host/headless/headless.h"
#include "tests/support/temp_dir.h"

#include <cstring>
#include <gtest/gtest.h>
#include <set>
#include <utility>

namespace {

// Gives the layer its font and text colour, as the resource store does.
void GiveFont(tpCTextLayer& layer, int height, COLORREF colour) {
    layer.m_Font = CreateFontA(height, 0, 0, 0, FW_SEMIBOLD, 0, 0, 0, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS,
                               CLIP_DEFAULT_PRECIS, PROOF_QUALITY, FIXED_PITCH | FF_MODERN, nullptr);
    // The font selected before is kept because GDI wants a font out of the device context before
    // it is deleted.
    layer.m_PreviousFont = SelectObject(layer.m_MemoryDC, layer.m_Font);
    layer.m_TextColour = colour;
}

// 0x00BBGGRR of the layer's pixel at (x, y) from the top.
COLORREF ColourAt(const tpCDIB& layer, int x, int y) {
    const uint8_t* p = layer.GetPixelAddress(x, y);
    // The bytes lie blue, green, red in memory, so a pixel stored as FF 00 00 gives 0xFF0000,
    // which is blue as a COLORREF.
    return p[0] << 16 | p[1] << 8 | p[2];
}

constexpr COLORREF kGreen = 0x00FF00, kWhite = 0xFFFFFF, kBlack = 0;

class TextLayer : public testing::Test {
protected:
    void SetUp() override { headless::Reset(); }
    test::TempDir m_Dir;
};

TEST_F(TextLayer, ReleaseWithoutASurfaceReleasesOnlyAFontMadeForIt) {
    tpCTextLayer layer;
    EXPECT_FALSE(layer.ReleaseSurface());
    // A font made while the surface failed is deleted all the same.
    HFONT font = CreateFontA(14, 0, 0, 0, FW_SEMIBOLD, 0, 0, 0, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, PROOF_QUALITY, FIXED_PITCH | FF_MODERN, nullptr);
    layer.m_Font = font;
    EXPECT_FALSE(layer.ReleaseSurface());
    EXPECT_EQ(layer.m_Font, nullptr);
    EXPECT_FALSE(DeleteObject(font)); // no longer a live object
}

TEST_F(TextLayer, TheSurfaceIsADibSectionSelectedIntoItsOwnDC) {
    tpCTextLayer layer;
    ASSERT_TRUE(layer.CreateSurface(64, 16));
    ASSERT_NE(layer.m_Section, nullptr);
    ASSERT_NE(layer.m_MemoryDC, nullptr);
    EXPECT_NE(layer.m_PreviousBitmap, nullptr);
    EXPECT_NE(layer.m_Memory, nullptr); // the block that gave the section its header
    // The pixels are the section's, not the block's.
    EXPECT_NE(layer.m_Pixels, reinterpret_cast<uint8_t*>(layer.m_Info) + 40);
    // 64 pixels of 3 bytes make 192, already a multiple of 4, so the row needs no padding.
    EXPECT_EQ(layer.m_Stride, 192);
    // SelectObject returns the object it replaces, so swapping the old bitmap in must hand back
    // the section; the next line restores it before the layer is used again.
    EXPECT_EQ(SelectObject(layer.m_MemoryDC, layer.m_PreviousBitmap), layer.m_Section);
    SelectObject(layer.m_MemoryDC, layer.m_Section);

    GiveFont(layer, 14, kWhite);
    EXPECT_TRUE(layer.ReleaseSurface());
    EXPECT_EQ(layer.m_MemoryDC, nullptr);
    EXPECT_EQ(layer.m_Section, nullptr);
    EXPECT_EQ(layer.m_Pixels, nullptr);
    EXPECT_EQ(layer.m_Font, nullptr);
    // A surface made again without a font gives nothing back twice.
    ASSERT_TRUE(layer.CreateSurface(32, 16));
    EXPECT_TRUE(layer.ReleaseSurface());
}

TEST_F(TextLayer, CreateSurfaceFailsWithoutSectionOrDC) {
    for (const char* function : {"CreateDIBSection", "CreateCompatibleDC", "GlobalAlloc"}) {
        tpCTextLayer layer;
        headless::FailNext(function);
        EXPECT_FALSE(layer.CreateSurface(64, 16)) << function;
        EXPECT_EQ(layer.m_Section, nullptr) << function;
        EXPECT_EQ(layer.m_Pixels, nullptr) << function;
    }
}

// The pixels of text drawn alone in white on green.
std::set<std::pair<int, int>> GlyphPixels(const char* text, int x, int y) {
    tpCTextLayer layer;
    layer.CreateSurface(64, 32);
    GiveFont(layer, 14, kWhite);
    layer.FillRectIMG(0, 0, 64, 32, kGreen, false);
    // GiveFont sets the colour only in the layer, so direct drawing must set it in the device
    // context itself.
    SetTextColor(layer.m_MemoryDC, kWhite);
    TextOutA(layer.m_MemoryDC, x, y, text, static_cast<int>(std::strlen(text)));
    std::set<std::pair<int, int>> ink;
    for (int py = 0; py < 32; ++py)
        for (int px = 0; px < 64; ++px)
            if (ColourAt(layer, px, py) != kGreen) ink.insert({px, py});
    return ink;
}

TEST_F(TextLayer, ShadowLiesAtTheFiveOffsetsAroundEveryGlyphPixel) {
    // A glyph pixel at (6, 8) puts shadow at (5, 7), (7, 7), (6, 9), (5, 9) and (7, 9); straight
    // up, left and right get none from it.
    const std::pair<int, int> offsets[] = {{-1, -1}, {1, -1}, {0, 1}, {-1, 1}, {1, 1}};
    for (const char* text : {"HP", "あ1"}) {
        SCOPED_TRACE(text);
        std::set<std::pair<int, int>> glyph = GlyphPixels(text, 6, 8), shadow;
        ASSERT_FALSE(glyph.empty());
        for (auto [x, y] : glyph)
            for (auto [dx, dy] : offsets)
                shadow.insert({x + dx, y + dy});

        tpCTextLayer layer;
        layer.CreateSurface(64, 32);
        GiveFont(layer, 14, kWhite);
        layer.FillRectIMG(0, 0, 64, 32, kGreen, false);
        layer.DrawShadowText(text, 6, 8, kBlack);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 64; ++x) {
                // The glyph is tested first because neighbouring glyph pixels cast shadow on each
                // other, and the text must win there.
                COLORREF expected = glyph.count({x, y}) ? kWhite : shadow.count({x, y}) ? kBlack : kGreen;
                ASSERT_EQ(ColourAt(layer, x, y), expected) << x << "," << y;
            }
    }
}

TEST_F(TextLayer, TextTakesTheLayerColourAndTheDCKeepsIt) {
    tpCTextLayer layer;
    layer.CreateSurface(64, 16);
    GiveFont(layer, 14, 0x00FFFF); // yellow
    layer.FillRectIMG(0, 0, 64, 16, kGreen, false);
    layer.DrawShadowText("7", 2, 1, 0xFF0000);
    std::set<COLORREF> seen;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 64; ++x)
            seen.insert(ColourAt(layer, x, y));
    // Exactly three colours, so there are no blended pixels at the edges of the text.
    EXPECT_EQ(seen, (std::set<COLORREF>{kGreen, 0x00FFFF, 0xFF0000}));
    // SetTextColor returns the previous colour: yellow here shows that the shadow's blue was not
    // left in the device context.
    EXPECT_EQ(SetTextColor(layer.m_MemoryDC, 0), 0x00FFFFu);
}

} // namespace
