/*
 * Draws into a 24-bit bitmap: fills, tints, fades and copies from other bitmaps. The fills and
 * fades visit their pixels through ForEachPixel, which clips to the layer. The copies each
 * describe their work in a Pass, built by RectPass and adjusted for mirroring or adding, and Blit
 * carries it out with clipping against both bitmaps. Both routes depend on Writable, since a pixel
 * is taken to be 3 bytes, while an inherited LoadBMP can leave 8-bit data in a layer.
 */
#include "engine/image/dib_layer.h"

#include "engine/image/image_log.h"

#include <algorithm>

// Steps 0 to 6 are nested: each keeps the pixels of the step before and covers 2, 4, 6, 8, 10, 14
// and 16 of the 16 pixels in turn. Changing a mask must keep its bits within the next one, or
// pixels would drop out again.
const uint32_t g_DissolveMasks[16] = {
    0x2080, 0xA0A0, 0xA1A4, 0xA5A5,  0xADA7, 0xEFBF, 0xFFFF, // steps 0 to 6
    0xF000, 0x0F00, 0x00F0, 0x000F,                          // step 7 and the column masks
    0x8888, 0x4444, 0x2222, 0x11111,                         // row masks; bit 16 of the last meets no step
    0,
};

namespace {

constexpr int kColumnMasks = 7;
constexpr int kRowMasks = 11;

// Calls f (pixel) for every pixel of the rectangle that lies inside the 24-bit bitmap.
template <class F>
void ForEachPixel(const tpCDIB& dib, int32_t left, int32_t top, int32_t right, int32_t bottom, F f) {
    int32_t x0 = std::max(left, 0), x1 = std::min(right, dib.m_Width);
    int32_t y0 = std::max(top, 0), y1 = std::min(bottom, dib.m_Height);
    // Leaves before an address is formed for a column outside the bitmap.
    if (x0 >= x1) return;
    for (int32_t y = y0; y < y1; ++y) {
        uint8_t* pixel = dib.GetPixelAddress(x0, y);
        for (int32_t x = x0; x < x1; ++x, pixel += 3)
            f(pixel);
    }
}

// Blue, green and red of a colour 0x00BBGGRR, in the order of a pixel's bytes.
void ColourBytes(COLORREF colour, uint8_t bgr[3]) {
    // Pure red, 0x000000FF, becomes the bytes 0, 0, 255.
    bgr[0] = static_cast<uint8_t>(colour >> 16);
    bgr[1] = static_cast<uint8_t>(colour >> 8);
    bgr[2] = static_cast<uint8_t>(colour);
}

// Blue, green and red of a pixel of an 8-bit (through its palette) or 24-bit bitmap.
void FetchColour(const tpCDIB& source, int64_t x, int64_t y, uint8_t bgr[3]) {
    const uint8_t* p = source.GetPixelAddress(static_cast<int32_t>(x), static_cast<int32_t>(y));
    // Palette entries are 4 bytes each, in blue, green, red order, right after the info header:
    // index 5 lies 40 + 5 * 4 = 60 bytes from m_Info.
    if (source.m_BitCount == 8)
        p = reinterpret_cast<const uint8_t*>(source.m_Info) + sizeof(BITMAPINFOHEADER) + *p * 4;
    bgr[0] = p[0];
    bgr[1] = p[1];
    bgr[2] = p[2];
}

} // namespace

tpCDIBLayer::Pass tpCDIBLayer::RectPass(int32_t dstLeft, int32_t dstTop, int32_t dstRight, int32_t dstBottom,
                                        int32_t srcLeft, int32_t srcTop, bool useKey) {
    Pass pass;
    // The origin stays at the unclipped corner, so clipping does not shift the picture: with
    // dstLeft = -3 and srcLeft = 0, layer column 0 shows source column 3.
    pass.originX = dstLeft;
    pass.originY = dstTop;
    pass.xStart = dstLeft;
    pass.xEnd = dstRight;
    pass.yStart = dstTop;
    pass.yEnd = dstBottom;
    pass.srcLeft = srcLeft;
    pass.srcTop = srcTop;
    pass.useKey = useKey;
    return pass;
}

tpCDIBLayer::tpCDIBLayer(int32_t width, int32_t height) {
    CreateLayer(width, height);
}

bool tpCDIBLayer::CreateLayer(int32_t width, int32_t height) {
    bool created = Create(width, height, 24);
    // The key is set even when Create fails.
    m_KeyBlue = 0;
    m_KeyGreen = 255;
    m_KeyRed = 0;
    return created;
}

bool tpCDIBLayer::IsKey(const uint8_t* pixel) const {
    return pixel[0] == m_KeyBlue && pixel[1] == m_KeyGreen && pixel[2] == m_KeyRed;
}

bool tpCDIBLayer::Writable() const {
    return m_Pixels && m_BitCount == 24;
}

bool tpCDIBLayer::FillRectIMG(int32_t left, int32_t top, int32_t right, int32_t bottom, COLORREF colour,
                              bool keepKey) {
    // Only missing pixel memory is logged; a layer that is not 24-bit fails silently below.
    if (!m_Pixels) {
        ImageLog("ERROR!! tpCDIBLayer::FillRectIMG -BITMAPメモリ領域のポインタの値がNULLです。");
        return false;
    }
    if (!Writable()) return false;
    uint8_t bgr[3];
    ColourBytes(colour, bgr);
    ForEachPixel(*this, left, top, right, bottom, [&](uint8_t* p) {
        if (keepKey && IsKey(p)) return;
        std::copy(bgr, bgr + 3, p);
    });
    return true;
}

tpCDIBLayer::BlitResult tpCDIBLayer::Blit(const tpCDIB& source, const Pass& pass) {
    if (source.m_BitCount != 8 && source.m_BitCount != 24) {
        MessageBoxA(nullptr, "サポートしていないDIB形式です!", "ORRERY_DIB ERROR!", MB_ICONWARNING);
        return BlitResult::Unsupported;
    }
    if (!source.m_Pixels || !Writable()) return BlitResult::NoPixels;

    int64_t y = pass.yStart;
    // Rounds up to whole steps so the row pattern is kept: yStart = -5 with yStep = 4 adds 8 and
    // begins at row 3.
    if (y < 0) y += (-y + pass.yStep - 1) / pass.yStep * pass.yStep; // the first row inside, in step
    int64_t yEnd = std::min<int64_t>(pass.yEnd, m_Height);
    int64_t xStart = std::max<int64_t>(pass.xStart, 0);
    int64_t xEnd = std::min<int64_t>(pass.xEnd, m_Width);
    for (; y < yEnd; y += pass.yStep) {
        int64_t sy = pass.srcTop + y - pass.originY;
        if (sy < 0 || sy >= source.m_Height) continue;
        uint32_t rowMask = g_DissolveMasks[kRowMasks + (y & 3)];
        for (int64_t x = xStart; x < xEnd; ++x) {
            // Pixel (1, 2) has column mask 0x0F00 and row mask 0x2222, which share only 0x0200.
            // Step mask 0xADA7 lacks that bit and skips the pixel; 0xEFBF has it.
            if (pass.stepMask && !(pass.stepMask & rowMask & g_DissolveMasks[kColumnMasks + (x & 3)]))
                continue;
            int64_t dx = x - pass.originX;
            // Mirrored with a width of 4 and srcLeft = 0, dx = 0 reads source column 3 and dx = 3
            // reads column 0.
            int64_t sx = pass.mirrorWidth ? pass.srcLeft + (pass.mirrorWidth - 1) - dx : pass.srcLeft + dx;
            if (sx < 0 || sx >= source.m_Width) continue;
            uint8_t colour[3];
            FetchColour(source, sx, sy, colour);
            // The key belongs to this layer, not to the source, and is compared after the palette
            // lookup.
            if (pass.useKey && IsKey(colour)) continue;
            uint8_t* pixel = GetPixelAddress(static_cast<int32_t>(x), static_cast<int32_t>(y));
            // When adding, level 0 gives the full source and 255 nothing. With level 155, a source
            // of 100 adds 100 * 100 / 255 = 39. The sum is formed as an int, so it can pass 255
            // before it is capped.
            for (int c = 0; c < 3; ++c)
                pixel[c] =
                    pass.add
                        ? static_cast<uint8_t>(std::min(255, pixel[c] + colour[c] * (255 - pass.level) / 255))
                        : colour[c];
        }
    }
    return BlitResult::Done;
}

bool tpCDIBLayer::BltIMG(const tpCDIB& source, int32_t dstLeft, int32_t dstTop, int32_t dstRight,
                         int32_t dstBottom, int32_t srcLeft, int32_t srcTop, bool useKey) {
    // An unsupported bit count counts as success here, because Blit has already told the user.
    return Blit(source, RectPass(dstLeft, dstTop, dstRight, dstBottom, srcLeft, srcTop, useKey)) !=
           BlitResult::NoPixels;
}

bool tpCDIBLayer::BltMirrorIMG(const tpCDIB& source, int32_t dstLeft, int32_t dstTop, int32_t dstRight,
                               int32_t dstBottom, int32_t srcLeft, int32_t srcTop, bool useKey) {
    Pass pass = RectPass(dstLeft, dstTop, dstRight, dstBottom, srcLeft, srcTop, useKey);
    // Taken from the unclipped rectangle, so a partly hidden picture still mirrors about its own
    // middle.
    pass.mirrorWidth = int64_t{dstRight} - dstLeft;
    return Blit(source, pass) != BlitResult::NoPixels;
}

bool tpCDIBLayer::BltAddIMG(const tpCDIB& source, int32_t dstLeft, int32_t dstTop, int32_t dstRight,
                            int32_t dstBottom, int32_t level, int32_t srcLeft, int32_t srcTop, bool useKey) {
    Pass pass = RectPass(dstLeft, dstTop, dstRight, dstBottom, srcLeft, srcTop, useKey);
    pass.add = true;
    pass.level = static_cast<uint8_t>(level);
    return Blit(source, pass) != BlitResult::NoPixels;
}

bool tpCDIBLayer::HalfFillRectIMG(int32_t left, int32_t top, int32_t right, int32_t bottom, COLORREF colour,
                                  bool keepKey) {
    if (!Writable()) return false;
    uint8_t bgr[3];
    ColourBytes(colour, bgr);
    ForEachPixel(*this, left, top, right, bottom, [&](uint8_t* p) {
        if (keepKey && IsKey(p)) return;
        for (int c = 0; c < 3; ++c)
            p[c] = static_cast<uint8_t>((p[c] + bgr[c]) / 2);
    });
    return true;
}

bool tpCDIBLayer::GrayRectIMG(int32_t left, int32_t top, int32_t right, int32_t bottom, bool keepKey) {
    if (!Writable()) return false;
    ForEachPixel(*this, left, top, right, bottom, [&](uint8_t* p) {
        if (keepKey && IsKey(p)) return;
        // Computed in full before any channel is overwritten, and cut to a whole number: pure red
        // gives 76.
        auto grey = static_cast<uint8_t>(p[2] * 0.299 + p[1] * 0.587 + p[0] * 0.114);
        p[0] = p[1] = p[2] = grey;
    });
    return true;
}

uint8_t tpCDIBLayer::FadeDelta(int32_t steps) {
    // The division rounds down: 10 steps give 25, so ten calls move a channel by at most 250.
    return static_cast<uint8_t>(255 / std::max(steps, 1));
}

uint8_t tpCDIBLayer::StepToward(uint8_t value, uint8_t target, uint8_t delta) {
    // The sums are ints and cannot wrap: value 10, target 0 and delta 51 give -41, which is not
    // above the target, so the result is the target itself.
    if (value - delta > target) return static_cast<uint8_t>(value - delta);
    if (value + delta < target) return static_cast<uint8_t>(value + delta);
    return target;
}

void tpCDIBLayer::FadeRectIMG(int32_t left, int32_t top, int32_t right, int32_t bottom, COLORREF colour,
                              int32_t steps) {
    if (!Writable()) return;
    uint8_t bgr[3];
    ColourBytes(colour, bgr);
    uint8_t delta = FadeDelta(steps);
    // Each call moves the pixels one step from their current values, so a whole fade takes
    // repeated calls with the same colour and steps.
    ForEachPixel(*this, left, top, right, bottom, [&](uint8_t* p) {
        for (int c = 0; c < 3; ++c)
            p[c] = StepToward(p[c], bgr[c], delta);
    });
}

void tpCDIBLayer::FadeIMG(COLORREF colour, int32_t steps) {
    FadeRectIMG(0, 0, m_Width, m_Height, colour, steps);
}
