#include "engine/image/dib_layer.h"

#include "engine/image/image_log.h"

#include <algorithm>

namespace {

// Calls f (pixel) for every pixel of the rectangle that lies inside the 24-bit bitmap.
template <class F>
void ForEachPixel(const tpCDIB& dib, int32_t left, int32_t top, int32_t right, int32_t bottom, F f) {
    int32_t x0 = std::max(left, 0), x1 = std::min(right, dib.m_Width);
    int32_t y0 = std::max(top, 0), y1 = std::min(bottom, dib.m_Height);
    if (x0 >= x1) return;
    for (int32_t y = y0; y < y1; ++y) {
        uint8_t* pixel = dib.GetPixelAddress(x0, y);
        for (int32_t x = x0; x < x1; ++x, pixel += 3)
            f(pixel);
    }
}

// Blue, green and red of a colour 0x00BBGGRR, in the order of a pixel's bytes.
void ColourBytes(COLORREF colour, uint8_t bgr[3]) {
    bgr[0] = static_cast<uint8_t>(colour >> 16);
    bgr[1] = static_cast<uint8_t>(colour >> 8);
    bgr[2] = static_cast<uint8_t>(colour);
}

} // namespace

bool tpCDIBLayer::CreateLayer(int32_t width, int32_t height) {
    bool created = Create(width, height, 24);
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
