#include "engine/image/text_layer.h"

#include <cstring>

namespace {

// The shadow's offsets, in the order drawn; (−1, 0), (+1, 0) and (0, −1) are left out.
const POINT kShadowOffsets[] = {{-1, -1}, {1, -1}, {0, 1}, {-1, 1}, {1, 1}};

} // namespace

tpCTextLayer::tpCTextLayer()
    : m_Section(nullptr), m_MemoryDC(nullptr), m_PreviousBitmap(nullptr), m_Font(nullptr),
      m_PreviousFont(nullptr), m_TextColour(0) {}

tpCTextLayer::~tpCTextLayer() {
    ReleaseSurface();
}

bool tpCTextLayer::CreateSurface(int32_t width, int32_t height) {
    ReleaseSurface();
    if (!Create(width, height, 24)) return false;
    void* bits = nullptr;
    m_Section = CreateDIBSection(m_MemoryDC, GetBitmapInfo(), DIB_RGB_COLORS, &bits, nullptr, 0);
    m_Pixels = static_cast<uint8_t*>(bits);
    if (!m_Section) return false;
    if (!m_MemoryDC) m_MemoryDC = CreateCompatibleDC(nullptr);
    if (!m_MemoryDC) {
        // Without a DC the section could never be released: give it back now.
        DeleteObject(m_Section);
        m_Section = nullptr;
        m_Pixels = nullptr;
        return false;
    }
    m_PreviousBitmap = SelectObject(m_MemoryDC, m_Section);
    return true;
}

bool tpCTextLayer::ReleaseSurface() {
    if (!m_MemoryDC) {
        // A font made for a layer whose surface could not be made was never selected: still the layer's.
        if (m_Font) DeleteObject(m_Font);
        m_Font = nullptr;
        m_PreviousFont = nullptr;
        return false;
    }
    SelectObject(m_MemoryDC, m_PreviousFont);
    SelectObject(m_MemoryDC, m_PreviousBitmap);
    DeleteDC(m_MemoryDC);
    DeleteObject(m_Section);
    DeleteObject(m_Font);
    m_MemoryDC = nullptr;
    m_Section = nullptr;
    m_PreviousBitmap = nullptr;
    // The font is deleted: a surface made later must not give it back a second time.
    m_Font = nullptr;
    m_PreviousFont = nullptr;
    m_Pixels = nullptr;
    return true;
}

void tpCTextLayer::DrawShadowText(const char* text, int32_t x, int32_t y, COLORREF shadowColour) {
    int length = static_cast<int>(std::strlen(text));
    SetBkMode(m_MemoryDC, TRANSPARENT);
    SetTextColor(m_MemoryDC, shadowColour);
    for (const POINT& offset : kShadowOffsets)
        TextOutA(m_MemoryDC, x + offset.x, y + offset.y, text, length);
    SetTextColor(m_MemoryDC, m_TextColour);
    TextOutA(m_MemoryDC, x, y, text, length);
}
