// The font files that text is drawn from, chosen by cell height, and one such file opened at one height.
//
// Small cells get fonts drawn for them pixel by pixel, with one-pixel strokes and open counters: at heights
// 10 and 12 the M+ bitmap gothic (Debian xfonts-mplus), at 14 and 16 the Shinonome gothic (xfonts-shinonome);
// every other height the VL Gothic outlines (fonts-vlgothic), auto-hinted for monochrome. The files are named
// by path, so the text looks the same whatever else is installed; only when none of them is there does
// fontconfig choose a Japanese monospace face.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct FT_FaceRec_;

namespace win32 {

// How a font file numbers its characters.
enum class CharCodes {
    Unicode, // code points: outline fonts, ISO 8859-1 bitmap fonts
    Jis0201, // one byte of JIS X 0201: only the half-width katakana 0xA1 to 0xDF are taken from it
    Jis0208, // two bytes of JIS X 0208, row and cell each 0x21 to 0x7E
};

// One character's pixels, placed from the pen position on the baseline.
struct GlyphImage {
    int left = 0; // from the pen to the first column
    int top = 0;  // from the baseline up to the first row
    int width = 0;
    int rows = 0;
    std::vector<uint8_t> ink; // width x rows, nonzero where the glyph has a pixel
};

// A font file at one cell height: an outline font scaled so that its ascender and descender span the cell,
// a bitmap font at its strike nearest that height.
class FontFace {
public:
    // Null when the file cannot be opened or has no size to draw at.
    static std::unique_ptr<FontFace> Open(const std::string& path, int index, CharCodes codes,
                                          int cellHeight);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    int Ascent() const { return m_Ascent; } // pixels from the top of the cell to the baseline
    bool Scalable() const;                  // an outline font, not a bitmap font
    // The monochrome glyph of one Shift-JIS character of length bytes (1 or 2) whose code point is given,
    // its empty rows trimmed; false when the file has no glyph for it.
    bool Render(const unsigned char* sjis, int length, char32_t codePoint, GlyphImage* image) const;

private:
    FontFace(FT_FaceRec_* face, CharCodes codes) : m_Face(face), m_Codes(codes) {}
    bool SetCellHeight(int cellHeight);
    unsigned CodeFor(const unsigned char* sjis, int length, char32_t codePoint) const;

    FT_FaceRec_* m_Face;
    CharCodes m_Codes;
    int m_Ascent = 0;
};

// The faces a cell height draws from, in the order a character is looked up in them.
std::vector<std::unique_ptr<FontFace>> OpenFacesFor(int cellHeight);

} // namespace win32
