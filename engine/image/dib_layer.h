// tpCDIBLayer: a 24-bit tpCDIB with a colour key (pure green unless changed) and rectangle operations.
// Rectangles (left, top, right, bottom) cover columns left to right − 1 and rows top to bottom − 1, rows
// counted from the top; every operation leaves out the pixels that lie outside the bitmaps it touches.
// Colours are GDI values 0x00BBGGRR.
//
// The game uses CreateLayer and FillRectIMG; the blits, fills and fades below are the archive builder's.
#pragma once

#include "engine/image/dib.h"

// The 4 x 4 pattern of the dissolve: bit 15 − 4 × (x & 3) − (y & 3) stands for the pixels (x, y). Entries 0
// to 7 are the masks of dissolve steps 0 to 7, 7 to 10 the column masks (7 + (x & 3)), 11 to 14 the row masks
// (11 + (y & 3)); a pixel is in a step when step mask & row mask & column mask is not 0.
extern const uint32_t g_DissolveMasks[16];

class tpCDIBLayer : public tpCDIB {
public:
    tpCDIBLayer() = default;
    // An empty bitmap, then CreateLayer (width, height).
    tpCDIBLayer(int32_t width, int32_t height);

    // A 24-bit bitmap (tpCDIB::Create) with the key set to pure green; the result of Create.
    bool CreateLayer(int32_t width, int32_t height);
    // Fills the rectangle with colour; with keepKey, pixels of the key colour keep theirs. False (and a log
    // line) when the layer has no pixel memory.
    bool FillRectIMG(int32_t left, int32_t top, int32_t right, int32_t bottom, COLORREF colour, bool keepKey);

    // Source operations: the rectangle of the layer takes the pixels of an 8- or 24-bit source from (srcLeft,
    // srcTop) on; with useKey, source pixels of the layer's key colour are not written. A source of another
    // bit count shows a message box and writes nothing (result true). False when a bitmap has no pixels.
    bool BltIMG(const tpCDIB& source, int32_t dstLeft, int32_t dstTop, int32_t dstRight, int32_t dstBottom,
                int32_t srcLeft, int32_t srcTop, bool useKey);
    // The same with each source row read from right to left.
    bool BltMirrorIMG(const tpCDIB& source, int32_t dstLeft, int32_t dstTop, int32_t dstRight,
                      int32_t dstBottom, int32_t srcLeft, int32_t srcTop, bool useKey);
    // Adds the source: each channel becomes min(255, destination + source × (255 − level) / 255), level being
    // the low 8 bits of its argument.
    bool BltAddIMG(const tpCDIB& source, int32_t dstLeft, int32_t dstTop, int32_t dstRight, int32_t dstBottom,
                   int32_t level, int32_t srcLeft, int32_t srcTop, bool useKey);

    // Each channel becomes the mean of its value and the colour's, rounded down.
    bool HalfFillRectIMG(int32_t left, int32_t top, int32_t right, int32_t bottom, COLORREF colour,
                         bool keepKey);
    // Each pixel becomes its grey: red × 0.299 + green × 0.587 + blue × 0.114.
    bool GrayRectIMG(int32_t left, int32_t top, int32_t right, int32_t bottom, bool keepKey);
    // Moves every channel toward the colour's by at most 255 / steps (at least one step).
    void FadeRectIMG(int32_t left, int32_t top, int32_t right, int32_t bottom, COLORREF colour,
                     int32_t steps);
    void FadeIMG(COLORREF colour, int32_t steps);

    uint8_t m_KeyBlue = 0;
    uint8_t m_KeyGreen = 0;
    uint8_t m_KeyRed = 0;

protected:
    // One pass of a source operation: destination rows yStart, yStart + yStep, ... below yEnd and columns
    // xStart to xEnd − 1 each take the source pixel (srcLeft + x − originX, srcTop + y − originY); mirrored,
    // the column is srcLeft + (mirrorWidth − 1) − (x − originX).
    struct Pass {
        int64_t originX = 0, originY = 0;
        int64_t xStart = 0, xEnd = 0;
        int64_t yStart = 0, yEnd = 0, yStep = 1;
        int64_t srcLeft = 0, srcTop = 0;
        int64_t mirrorWidth = 0; // 0: not mirrored
        bool add = false;        // add the source, weakened by level, instead of copying it
        uint8_t level = 0;
        uint32_t stepMask = 0; // only pixels whose 4 x 4 pattern bit is in the mask; 0: every pixel
        bool useKey = false;   // source pixels of the layer's key colour are not written
    };
    // The pass of a blit of the rectangle (dstLeft, dstTop, dstRight, dstBottom) from (srcLeft, srcTop).
    static Pass RectPass(int32_t dstLeft, int32_t dstTop, int32_t dstRight, int32_t dstBottom,
                         int32_t srcLeft, int32_t srcTop, bool useKey);
    enum class BlitResult { Done, Unsupported, NoPixels };
    BlitResult Blit(const tpCDIB& source, const Pass& pass);

    bool IsKey(const uint8_t* pixel) const;
    // A 24-bit layer with pixel memory: the rectangle operations write into nothing else.
    bool Writable() const;
    // The step of the fades: 255 / steps in 8 bits, fewer than one step taken as one.
    static uint8_t FadeDelta(int32_t steps);
    // A channel moved toward its target by at most delta.
    static uint8_t StepToward(uint8_t value, uint8_t target, uint8_t delta);
};
