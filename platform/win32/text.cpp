// TextOutA: Shift-JIS text drawn with FreeType from the font that fontconfig finds for Japanese monospace.

#include "platform/win32/codepage.h"
#include "platform/win32/gdi.h"
#include "platform/win32/objects.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace {

const char kFontPattern[] = "monospace:lang=ja";

// The font at one cell height.
struct Face {
    FT_Face face = nullptr;
    int ascent = 0;    // pixels from the top of the cell to the baseline
    int halfWidth = 0; // width of the cell of a one-byte character; two-byte characters take twice as much
};

// One character as drawn: its pixels, placed from the pen position on the baseline.
struct Glyph {
    bool drawn = false; // false for bytes that are no character: nothing is drawn for them
    int left = 0;       // from the pen to the first column
    int top = 0;        // from the baseline up to the first row
    int width = 0;
    int rows = 0;
    std::vector<uint8_t> ink; // width x rows, nonzero where the glyph has a pixel
};

// The font file, its faces by cell height and every glyph drawn so far. Never destroyed, like the GDI
// objects that use it.
class TextRenderer {
public:
    const Face* FaceFor(int cellHeight);
    // The glyph of the Shift-JIS character in bytes (length 1 or 2).
    const Glyph& GlyphFor(const Face& face, int cellHeight, bool bold, const char* bytes, int length);

private:
    bool FindFontFile();
    void Render(const Face& face, bool bold, char32_t codePoint, Glyph* glyph);

    bool m_Searched = false;
    std::string m_File; // empty when no font was found
    int m_Index = 0;
    FT_Library m_Library = nullptr;
    std::map<int, Face> m_Faces;
    std::map<std::tuple<int, bool, unsigned>, Glyph> m_Glyphs;
};

TextRenderer& Renderer() {
    static auto* renderer = new TextRenderer;
    return *renderer;
}

bool TextRenderer::FindFontFile() {
    if (m_Searched) return !m_File.empty();
    m_Searched = true;
    if (!FcInit() || FT_Init_FreeType(&m_Library) != 0) return false;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(kFontPattern));
    if (!pattern) return false;
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
        FcChar8* file = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
            m_File = reinterpret_cast<char*>(file);
        if (FcPatternGetInteger(match, FC_INDEX, 0, &m_Index) != FcResultMatch) m_Index = 0;
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return !m_File.empty();
}

const Face* TextRenderer::FaceFor(int cellHeight) {
    auto it = m_Faces.find(cellHeight);
    if (it != m_Faces.end()) return &it->second;
    if (!FindFontFile()) return nullptr;
    Face face;
    if (FT_New_Face(m_Library, m_File.c_str(), m_Index, &face.face) != 0) return nullptr;
    // The cell is the font's ascender plus descender; the em is scaled so that the cell has the height asked.
    FT_Face f = face.face;
    int64_t cellUnits = f->ascender - f->descender;
    if (cellUnits <= 0) cellUnits = f->units_per_EM;
    FT_F26Dot6 em = static_cast<FT_F26Dot6>(cellHeight * 64 * int64_t{f->units_per_EM} / cellUnits);
    if (FT_Set_Char_Size(f, 0, em, 72, 72) != 0) {
        FT_Done_Face(f);
        return nullptr;
    }
    face.ascent = static_cast<int>((cellHeight * int64_t{f->ascender} + cellUnits / 2) / cellUnits);
    face.halfWidth = static_cast<int>((em + 64) / 128);
    return &m_Faces.emplace(cellHeight, face).first->second;
}

const Glyph& TextRenderer::GlyphFor(const Face& face, int cellHeight, bool bold, const char* bytes,
                                    int length) {
    unsigned code = static_cast<unsigned char>(bytes[0]);
    if (length == 2) code = code << 8 | static_cast<unsigned char>(bytes[1]);
    auto key = std::make_tuple(cellHeight, bold, code);
    auto it = m_Glyphs.find(key);
    if (it != m_Glyphs.end()) return it->second;

    Glyph& glyph = m_Glyphs[key];
    char32_t codePoint;
    if (win32::SjisCharToCodePoint(bytes, length, &codePoint) && codePoint >= 0x20 && codePoint != 0x7F)
        Render(face, bold, codePoint, &glyph);
    return glyph;
}

void TextRenderer::Render(const Face& face, bool bold, char32_t codePoint, Glyph* glyph) {
    glyph->drawn = true;
    FT_GlyphSlot slot = face.face->glyph;
    if (FT_Load_Char(face.face, codePoint, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_MONO) != 0) return;
    // Emboldened as the weight asks: one pixel wider, the left edge kept.
    if (bold && slot->format == FT_GLYPH_FORMAT_OUTLINE) FT_Outline_EmboldenXY(&slot->outline, 64, 0);
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_MONO) != 0) return;
    const FT_Bitmap& bitmap = slot->bitmap;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_MONO) return;
    glyph->left = slot->bitmap_left;
    glyph->top = slot->bitmap_top;
    glyph->width = static_cast<int>(bitmap.width);
    glyph->rows = static_cast<int>(bitmap.rows);
    glyph->ink.resize(static_cast<size_t>(glyph->width) * glyph->rows);
    for (int row = 0; row < glyph->rows; ++row) {
        const unsigned char* bits = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
        for (int column = 0; column < glyph->width; ++column)
            glyph->ink[row * glyph->width + column] = (bits[column >> 3] >> (7 - (column & 7))) & 1;
    }
}

// The glyph's pixels in the text colour, those outside the character's cell or the bitmap left out: the
// one-pixel emboldening would otherwise reach into the next cell.
void DrawGlyph(HBITMAP bitmap, const Glyph& glyph, int x, int y, const RECT& cell, COLORREF colour) {
    const uint8_t bgr[3] = {static_cast<uint8_t>(colour >> 16), static_cast<uint8_t>(colour >> 8),
                            static_cast<uint8_t>(colour)};
    int left = std::max<int>(cell.left, 0), right = std::min<int>(cell.right, bitmap->width);
    int top = std::max<int>(cell.top, 0), bottom = std::min<int>(cell.bottom, bitmap->height);
    for (int row = 0; row < glyph.rows; ++row) {
        int py = y + row;
        if (py < top || py >= bottom) continue;
        uint8_t* line = bitmap->bits.get() + static_cast<ptrdiff_t>(bitmap->height - 1 - py) * bitmap->stride;
        for (int column = 0; column < glyph.width; ++column) {
            int px = x + column;
            if (px < left || px >= right || !glyph.ink[row * glyph.width + column]) continue;
            uint8_t* pixel = line + px * 3;
            pixel[0] = bgr[0];
            pixel[1] = bgr[1];
            pixel[2] = bgr[2];
        }
    }
}

} // namespace

BOOL TextOutA(HDC dc, int x, int y, LPCSTR text, int count) {
    if (!dc || !dc->font || (!text && count > 0)) return FALSE;
    HFONT font = dc->font;
    const Face* face = Renderer().FaceFor(font->cellHeight);
    if (!face) return FALSE;
    bool bold = font->weight >= FW_SEMIBOLD;
    HBITMAP target = dc->bitmap && dc->bitmap->bits ? dc->bitmap : nullptr;

    int pen = x;
    for (int i = 0; i < count;) {
        int length = win32::IsSjisLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < count ? 2 : 1;
        const Glyph* glyph = &Renderer().GlyphFor(*face, font->cellHeight, bold, text + i, length);
        if (!glyph->drawn && length == 2) {
            // A lead byte without its trail byte: it takes one cell, and the next byte starts afresh.
            length = 1;
            glyph = nullptr;
        }
        int advance = length * face->halfWidth;
        if (glyph && glyph->drawn && target) {
            RECT cell{pen, y, pen + advance, y + font->cellHeight};
            DrawGlyph(target, *glyph, pen + glyph->left, y + face->ascent - glyph->top, cell, dc->textColour);
        }
        pen += advance;
        i += length;
    }
    return TRUE;
}
