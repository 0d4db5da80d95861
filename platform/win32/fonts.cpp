// The font files of the text and their faces at one cell height, with FreeType and, as a last resort,
// fontconfig.

#include "platform/win32/fonts.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdlib>

namespace win32 {
namespace {

// The files each height draws from, in lookup order; height 0 stands for every height.
struct FaceFile {
    int cellHeight;
    const char* path;
    CharCodes codes;
};

#define WARBAND_MPLUS "/usr/share/fonts/X11/misc/mplus_"
#define WARBAND_SHINONOME "/usr/share/fonts/X11/misc/shnm"
const FaceFile kFaceFiles[] = {
    {10, WARBAND_MPLUS "j10r-iso.pcf.gz", CharCodes::Unicode},
    {10, WARBAND_MPLUS "j10r-jisx0201.pcf.gz", CharCodes::Jis0201},
    {10, WARBAND_MPLUS "j10r.pcf.gz", CharCodes::Jis0208},
    {12, WARBAND_MPLUS "f12r.pcf.gz", CharCodes::Unicode},
    {12, WARBAND_MPLUS "f12r-jisx0201.pcf.gz", CharCodes::Jis0201},
    {12, WARBAND_MPLUS "j12r.pcf.gz", CharCodes::Jis0208},
    {14, WARBAND_SHINONOME "7x14a.pcf.gz", CharCodes::Unicode},
    {14, WARBAND_SHINONOME "7x14r.pcf.gz", CharCodes::Jis0201},
    {14, WARBAND_SHINONOME "k14.pcf.gz", CharCodes::Jis0208},
    {16, WARBAND_SHINONOME "8x16a.pcf.gz", CharCodes::Unicode},
    {16, WARBAND_SHINONOME "8x16r.pcf.gz", CharCodes::Jis0201},
    {16, WARBAND_SHINONOME "k16.pcf.gz", CharCodes::Jis0208},
    {0, "/usr/share/fonts/truetype/vlgothic/VL-Gothic-Regular.ttf", CharCodes::Unicode},
};
#undef WARBAND_MPLUS
#undef WARBAND_SHINONOME

// The face fontconfig gives for Japanese monospace, looked up once; an empty path when there is none.
struct MatchedFile {
    std::string path;
    int index = 0;
};

MatchedFile FindMonospaceFile() {
    MatchedFile found;
    if (!FcInit()) return found;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("monospace:lang=ja"));
    if (!pattern) return found;
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
        FcChar8* file = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
            found.path = reinterpret_cast<char*>(file);
        if (FcPatternGetInteger(match, FC_INDEX, 0, &found.index) != FcResultMatch) found.index = 0;
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return found;
}

const MatchedFile& MonospaceFile() {
    static const MatchedFile file = FindMonospaceFile();
    return file;
}

// FreeType, started once and kept for the faces, which are never all closed.
FT_Library Library() {
    static FT_Library library = [] {
        FT_Library started;
        return FT_Init_FreeType(&started) == 0 ? started : nullptr;
    }();
    return library;
}

// JIS X 0208 row and cell (0x2121 to 0x7E7E) of a two-byte Shift-JIS character; 0 past row 0x7E, where
// code page 932 keeps characters of its own.
unsigned SjisToJis0208(unsigned char lead, unsigned char trail) {
    unsigned row = (lead <= 0x9F ? lead - 0x71 : lead - 0xB1) * 2 + 1;
    unsigned cell = trail > 0x7F ? trail - 1u : trail;
    if (cell >= 0x9E) {
        ++row;
        cell -= 0x7D;
    } else {
        cell -= 0x1F;
    }
    return row >= 0x21 && row <= 0x7E && cell >= 0x21 && cell <= 0x7E ? row << 8 | cell : 0;
}

} // namespace

std::unique_ptr<FontFace> FontFace::Open(const std::string& path, int index, CharCodes codes,
                                         int cellHeight) {
    FT_Library library = Library();
    FT_Face face;
    if (!library || FT_New_Face(library, path.c_str(), index, &face) != 0) return nullptr;
    std::unique_ptr<FontFace> opened(new FontFace(face, codes));
    // Bitmap fonts that are not Unicode number their glyphs in their own encoding, in a charmap FreeType
    // does not select by itself.
    if (!face->charmap && face->num_charmaps > 0) FT_Set_Charmap(face, face->charmaps[0]);
    if (!opened->SetCellHeight(cellHeight)) return nullptr;
    return opened;
}

FontFace::~FontFace() { FT_Done_Face(m_Face); }

bool FontFace::Scalable() const { return FT_IS_SCALABLE(m_Face); }

bool FontFace::SetCellHeight(int cellHeight) {
    FT_Face f = m_Face;
    if (!FT_IS_SCALABLE(f)) {
        // A bitmap font has no em to scale: its strike nearest the cell height is drawn as it is.
        if (f->num_fixed_sizes <= 0) return false;
        int nearest = 0;
        for (int i = 1; i < f->num_fixed_sizes; ++i)
            if (std::abs(f->available_sizes[i].y_ppem - cellHeight * 64) <
                std::abs(f->available_sizes[nearest].y_ppem - cellHeight * 64))
                nearest = i;
        if (FT_Select_Size(f, nearest) != 0) return false;
        m_Ascent = static_cast<int>(f->size->metrics.ascender >> 6);
        return true;
    }
    // The cell is the font's ascender plus descender; the em is scaled so that the cell has the height asked.
    int64_t cellUnits = f->ascender - f->descender;
    if (cellUnits <= 0) cellUnits = f->units_per_EM;
    if (cellUnits <= 0) return false;
    FT_F26Dot6 em = static_cast<FT_F26Dot6>(cellHeight * 64 * int64_t{f->units_per_EM} / cellUnits);
    if (em <= 0 || FT_Set_Char_Size(f, 0, em, 72, 72) != 0) return false;
    m_Ascent = static_cast<int>((cellHeight * int64_t{f->ascender} + cellUnits / 2) / cellUnits);
    return true;
}

unsigned FontFace::CodeFor(const unsigned char* sjis, int length, char32_t codePoint) const {
    switch (m_Codes) {
    case CharCodes::Unicode:
        return codePoint;
    case CharCodes::Jis0201:
        return length == 1 && sjis[0] >= 0xA1 && sjis[0] <= 0xDF ? sjis[0] : 0;
    case CharCodes::Jis0208:
        return length == 2 ? SjisToJis0208(sjis[0], sjis[1]) : 0;
    }
    return 0;
}

bool FontFace::Render(const unsigned char* sjis, int length, char32_t codePoint, GlyphImage* image) const {
    unsigned code = CodeFor(sjis, length, codePoint);
    FT_UInt index = code ? FT_Get_Char_Index(m_Face, code) : 0;
    if (index == 0) return false;
    // Outlines are hinted by FreeType's own hinter for monochrome pixels: it snaps stems to whole pixels
    // the same way in every face.
    FT_Int32 flags = FT_IS_SCALABLE(m_Face) ? FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_MONO | FT_LOAD_FORCE_AUTOHINT
                                            : FT_LOAD_DEFAULT;
    FT_GlyphSlot slot = m_Face->glyph;
    if (FT_Load_Glyph(m_Face, index, flags) != 0) return false;
    if (slot->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(slot, FT_RENDER_MODE_MONO) != 0)
        return false;
    const FT_Bitmap& bitmap = slot->bitmap;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_MONO) return false;
    auto inked = [&](int row, int column) {
        return (bitmap.buffer[static_cast<ptrdiff_t>(row) * bitmap.pitch + (column >> 3)] >>
                (7 - (column & 7))) &
               1;
    };
    auto rowInked = [&](int row) {
        for (int column = 0; column < static_cast<int>(bitmap.width); ++column)
            if (inked(row, column)) return true;
        return false;
    };
    int first = 0, last = static_cast<int>(bitmap.rows);
    while (first < last && !rowInked(first))
        ++first;
    while (last > first && !rowInked(last - 1))
        --last;
    image->left = slot->bitmap_left;
    image->top = slot->bitmap_top - first;
    image->width = static_cast<int>(bitmap.width);
    image->rows = last - first;
    image->ink.assign(static_cast<size_t>(image->width) * image->rows, 0);
    for (int row = 0; row < image->rows; ++row)
        for (int column = 0; column < image->width; ++column)
            image->ink[static_cast<size_t>(row) * image->width + column] = inked(first + row, column);
    return true;
}

std::vector<std::unique_ptr<FontFace>> OpenFacesFor(int cellHeight) {
    std::vector<std::unique_ptr<FontFace>> faces;
    bool everyHeight = false;
    for (const FaceFile& file : kFaceFiles) {
        if (file.cellHeight != 0 && file.cellHeight != cellHeight) continue;
        if (auto face = FontFace::Open(file.path, 0, file.codes, cellHeight)) {
            everyHeight |= file.cellHeight == 0;
            faces.push_back(std::move(face));
        }
    }
    if (!everyHeight) {
        const MatchedFile& matched = MonospaceFile();
        if (!matched.path.empty())
            if (auto face = FontFace::Open(matched.path, matched.index, CharCodes::Unicode, cellHeight))
                faces.push_back(std::move(face));
    }
    return faces;
}

} // namespace win32
