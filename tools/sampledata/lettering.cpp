/*
 * Draws a string on a temporary GDI text layer, cuts out the smallest rectangle that holds its ink
 * and stamps that onto a canvas. Pure green marks the background at each stage: the layer is
 * filled with it, the ink search skips it, and the final stamp leaves it out. A text or shadow
 * colour of pure green would therefore vanish.
 */
#include "tools/sampledata/lettering.h"

#include "engine/image/text_layer.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>

namespace sampledata {

namespace {

// GDI colours are 0x00BBGGRR.
COLORREF ToColorRef(Rgb c) { return static_cast<COLORREF>(Blue(c) << 16 | Green(c) << 8 | Red(c)); }

Rgb LayerPixel(const tpCDIB& layer, int x, int y) {
    const uint8_t* p = layer.GetPixelAddress(x, y);
    return MakeRgb(p[2], p[1], p[0]);
}

// The text as drawn: a picture just large enough for the ink, pure green where there is none.
std::optional<Canvas> Letter(const char* text, const TextStyle& style) {
    // Room for every byte at a full cell's width, and for the shadow around the text at (2, 2).
    const int width = static_cast<int>(std::strlen(text)) * style.fontHeight + 4;
    const int height = style.fontHeight + 4;
    tpCTextLayer layer;
    if (!layer.CreateSurface(width, height)) {
        std::fprintf(stderr, "cannot make a text layer for the art\n");
        return std::nullopt;
    }
    layer.m_Font =
        CreateFontA(style.fontHeight, 0, 0, 0, FW_SEMIBOLD, 0, 0, 0, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, PROOF_QUALITY, FIXED_PITCH | FF_MODERN, nullptr);
    layer.m_PreviousFont = SelectObject(layer.m_MemoryDC, layer.m_Font);
    layer.m_TextColour = ToColorRef(style.colour);
    layer.FillRectIMG(0, 0, width, height, ToColorRef(kKeyGreen), false);
    layer.DrawShadowText(text, 2, 2, ToColorRef(style.shadow));

    // The box starts inside out, so the first ink pixel sets all four sides. Right and bottom are
    // excluded: a single pixel at (5, 3) gives 5, 3, 6, 4, a 1 x 1 picture.
    int left = width, top = height, right = 0, bottom = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (LayerPixel(layer, x, y) != kKeyGreen) {
                left = std::min(left, x);
                top = std::min(top, y);
                right = std::max(right, x + 1);
                bottom = std::max(bottom, y + 1);
            }
    if (left >= right) {
        std::fprintf(stderr, "the text layer drew no ink: is a Japanese monospace font installed?\n");
        return std::nullopt;
    }
    Canvas ink(right - left, bottom - top, kKeyGreen);
    ink.PaintAll([&](int x, int y) { return LayerPixel(layer, left + x, top + y); });
    return ink;
}

} // namespace

bool LetterCentred(Canvas& canvas, const char* text, int centreX, int y, const TextStyle& style, int scale) {
    std::optional<Canvas> ink = Letter(text, style);
    if (!ink) return false;
    // Multiplying before halving keeps odd widths centred: ink 31 wide at scale 2 starts 31
    // columns left of centreX, not 30.
    canvas.Stamp(*ink, centreX - ink->Width() * scale / 2, y, scale, kKeyGreen);
    return true;
}

} // namespace sampledata
