// tpCDIB: an 8- or 24-bit device-independent bitmap in one movable global memory block: the info header, the
// palette for 8 bits, then the pixel rows, bottom-up, each padded to a multiple of 4 bytes. Image rows are
// counted from the top in every operation that takes a y.
#pragma once

#include "platform/win32.h"

#include <cstdint>

class tpCDIB {
public:
    tpCDIB();
    ~tpCDIB();
    tpCDIB(const tpCDIB&) = delete;
    tpCDIB& operator=(const tpCDIB&) = delete;

    // An empty bitmap of the given size; the palette and pixels start zero-filled. A block held before is
    // freed first. False for a bit count other than 8 or 24 (the size fields still hold what was asked) and
    // when no memory can be had.
    bool Create(int32_t width, int32_t height, int32_t bitCount);
    // Replaces the bitmap with an 8- or 24-bit bottom-up, uncompressed BMP file. False for anything else, and
    // for a file too short for the rows its header declares, which is refused before anything is allocated
    // (the last row's padding may be missing). A read that fails later keeps the rows read so far.
    bool LoadBMP(const char* path);
    // Frees the block; afterwards the bitmap is empty, as constructed.
    void Release();

    int32_t GetWidth() const { return m_Width; }
    int32_t GetHeight() const { return m_Height; }
    int32_t GetBitCount() const { return m_BitCount; }
    // The info header; for 8 bits the 256 palette entries follow it.
    BITMAPINFO* GetBitmapInfo() const { return reinterpret_cast<BITMAPINFO*>(m_Info); }
    // The pixel at column x of image row y (from the top). Not checked: the position must lie inside.
    uint8_t* GetPixelAddress(int32_t x, int32_t y) const;
    // Makes destination a 24-bit copy of this bitmap, freeing what it held. False for a bitmap that is not
    // 24-bit and when the copy cannot be created.
    bool CopyTo(tpCDIB& destination) const;

    BITMAPINFOHEADER* m_Info; // start of the locked block; null when none is held
    uint8_t* m_Pixels;        // first byte of the rows in memory (the bottom image row)
    int32_t m_Width;
    int32_t m_Height;
    int32_t m_BitCount; // 8 or 24
    int32_t m_Stride;   // bytes per row
    int32_t m_BytesPerPixel;
    HGLOBAL m_Memory;

private:
    // Unlocks and frees the block; false when it could not be freed.
    bool FreeBlock();
};
