// tpCDIBLayer: a 24-bit tpCDIB with a colour key (pure green unless changed) and rectangle operations.
// Rectangles (left, top, right, bottom) cover columns left to right − 1 and rows top to bottom − 1, rows
// counted from the top; every operation leaves out the pixels that lie outside the bitmaps it touches.
// Colours are GDI values 0x00BBGGRR.
#pragma once

#include "engine/image/dib.h"

class tpCDIBLayer : public tpCDIB {
public:
    // A 24-bit bitmap (tpCDIB::Create) with the key set to pure green; the result of Create.
    bool CreateLayer(int32_t width, int32_t height);
    // Fills the rectangle with colour; with keepKey, pixels of the key colour keep theirs. False (and a log
    // line) when the layer has no pixel memory.
    bool FillRectIMG(int32_t left, int32_t top, int32_t right, int32_t bottom, COLORREF colour, bool keepKey);

    uint8_t m_KeyBlue = 0;
    uint8_t m_KeyGreen = 0;
    uint8_t m_KeyRed = 0;

protected:
    bool IsKey(const uint8_t* pixel) const;
    // A 24-bit layer with pixel memory: the rectangle operations write into nothing else.
    bool Writable() const;
};
