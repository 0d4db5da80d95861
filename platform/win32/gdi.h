// The graphics device interface as the text layers use it: device-independent bitmaps, DIB sections and
// memory device contexts over plain memory, and Shift-JIS text drawn into them.
//
// Text is drawn as unsmoothed (monochrome) glyphs from the faces that platform/win32/fonts.h chooses for the
// cell height: bitmap fonts drawn for the small cells, outlines hinted for monochrome at the others. A font's
// height is the height of its character cell; a half-width (one-byte) character takes half that height in
// width, a full-width (two-byte) character the whole height, and each glyph is kept inside its cell. Weights
// of 600 and more are drawn emboldened by up to one pixel where the glyphs come from outlines, without
// closing a counter or joining two strokes; bitmap fonts keep their own strokes.
// Only glyph pixels are drawn: the background is never filled, whatever the background mode says.
#pragma once

#include "platform/win32/types.h"

WARBAND_DECLARE_HANDLE(HBITMAP);
WARBAND_DECLARE_HANDLE(HFONT);

// File and info headers of a BMP file, with the sizes their bytes have in the file.
#pragma pack(push, 2)
struct BITMAPFILEHEADER {
    WORD bfType; // "BM"
    DWORD bfSize;
    WORD bfReserved1;
    WORD bfReserved2;
    DWORD bfOffBits;
};
#pragma pack(pop)
static_assert(sizeof(BITMAPFILEHEADER) == 14);

struct BITMAPINFOHEADER {
    DWORD biSize;
    LONG biWidth;
    LONG biHeight; // positive: rows stored bottom-up
    WORD biPlanes;
    WORD biBitCount;
    DWORD biCompression;
    DWORD biSizeImage;
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    DWORD biClrUsed;
    DWORD biClrImportant;
};
static_assert(sizeof(BITMAPINFOHEADER) == 40);

struct RGBQUAD {
    BYTE rgbBlue;
    BYTE rgbGreen;
    BYTE rgbRed;
    BYTE rgbReserved;
};
static_assert(sizeof(RGBQUAD) == 4);

struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[1]; // the palette, when the bitmap has one, continues past this entry
};
static_assert(sizeof(BITMAPINFO) == 44);

#define BI_RGB 0
#define DIB_RGB_COLORS 0

// Background modes.
#define TRANSPARENT 1
#define OPAQUE 2

// Font weights, character sets, precisions, qualities and pitches of CreateFontA.
#define FW_NORMAL 400
#define FW_SEMIBOLD 600
#define FW_BOLD 700
#define DEFAULT_CHARSET 1
#define SHIFTJIS_CHARSET 128
#define OUT_DEFAULT_PRECIS 0
#define CLIP_DEFAULT_PRECIS 0
#define DEFAULT_QUALITY 0
#define PROOF_QUALITY 2
#define DEFAULT_PITCH 0
#define FIXED_PITCH 1
#define FF_DONTCARE 0x00
#define FF_MODERN 0x30

// A DIB section of 24-bit bottom-up rows, each padded to a multiple of 4 bytes, zero-filled; *bits receives
// the first row in memory (null on failure). Other formats, top-down rows and file mappings are refused.
HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section,
                         DWORD offset);

// A memory DC holding a 1 x 1 stock bitmap and the stock font until others are selected.
HDC CreateCompatibleDC(HDC dc);
// Selects a bitmap or font into a memory DC; the object of that kind it held before, or null on failure
// (an unknown object, a window DC for a bitmap, a bitmap selected into another DC).
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
BOOL DeleteDC(HDC dc);
// FALSE for an unknown object and for one still selected into a DC; stock objects are kept.
BOOL DeleteObject(HGDIOBJ object);

// Height is the cell height in pixels (a negative height counts by its magnitude; 0 gives 16). Only the
// height and the weight change what is drawn.
HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                  DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision,
                  DWORD quality, DWORD pitchAndFamily, LPCSTR faceName);

// The previous mode and colour.
int SetBkMode(HDC dc, int mode);
COLORREF SetTextColor(HDC dc, COLORREF colour);

// Draws count bytes of Shift-JIS text with the DC's font and text colour into the bitmap selected into the
// DC, its cell's top-left corner at (x, y), clipped to the bitmap. A byte that is no character (an orphan
// lead byte, a control character) takes its cell and draws nothing. FALSE when no font file can be found.
BOOL TextOutA(HDC dc, int x, int y, LPCSTR text, int count);
