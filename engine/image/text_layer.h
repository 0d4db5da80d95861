// tpCTextLayer: a 24-bit bitmap on a GDI DIB section with its own memory DC, into which Shift-JIS text is
// drawn with a one-pixel shadow. The layer's user gives it a font (CreateFontA, selected into m_MemoryDC, the
// font and the object it replaced stored in m_Font and m_PreviousFont) and a text colour after CreateSurface;
// the layer deletes that font when its surface is released.
#pragma once

#include "engine/image/effect_layer.h"

class tpCTextLayer : public tpCDIBEffectLayer {
public:
    tpCTextLayer();
    ~tpCTextLayer();

    // A fresh surface of the given size, its pixels those of a DIB section selected into the memory DC.
    bool CreateSurface(int32_t width, int32_t height);
    // Gives back the section, the DC and the font; false when there was no surface.
    bool ReleaseSurface();
    // The text at (x, y) in the text colour, over its shadow in shadowColour at the offsets (−1, −1),
    // (+1, −1), (0, +1), (−1, +1) and (+1, +1).
    void DrawShadowText(const char* text, int32_t x, int32_t y, COLORREF shadowColour);

    HBITMAP m_Section;
    HDC m_MemoryDC;
    HGDIOBJ m_PreviousBitmap;
    HFONT m_Font;
    HGDIOBJ m_PreviousFont;
    COLORREF m_TextColour;
};
