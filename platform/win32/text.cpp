// TextOutA: Shift-JIS text drawn with FreeType from the faces chosen for the font's cell height.

#include "platform/win32/codepage.h"
#include "platform/win32/fonts.h"
#include "platform/win32/gdi.h"
#include "platform/win32/objects.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace {

using win32::FontFace;
using win32::GlyphImage;

// One character as drawn.
struct Glyph {
    bool drawn = false; // false for bytes that are no character: nothing is drawn for them
    int ascent = 0;     // of the face it comes from: the top of the cell to the baseline
    GlyphImage image;
};

// Ink of an image, background outside it.
bool Inked(const GlyphImage& image, int column, int row) {
    return column >= 0 && row >= 0 && column < image.width && row < image.rows &&
           image.ink[static_cast<size_t>(row) * image.width + column];
}

// The pieces that the eight neighbours of a pixel form among themselves, of ink (8-connected) or of
// background (4-connected, and only those that touch the pixel's sides).
int NeighbourPieces(const bool (&ink)[3][3], bool ofInk) {
    int seen[3][3] = {}, count = 0;
    for (int y0 = 0; y0 < 3; ++y0)
        for (int x0 = 0; x0 < 3; ++x0) {
            if ((x0 == 1 && y0 == 1) || ink[y0][x0] != ofInk || seen[y0][x0]) continue;
            bool besideCentre = false;
            int stack[9][2], depth = 0;
            stack[depth][0] = x0, stack[depth++][1] = y0;
            seen[y0][x0] = 1;
            while (depth > 0) {
                --depth;
                int x = stack[depth][0], y = stack[depth][1];
                besideCentre |= std::abs(x - 1) + std::abs(y - 1) == 1;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        int nx = x + dx, ny = y + dy;
                        if ((!ofInk && dx != 0 && dy != 0) || nx < 0 || ny < 0 || nx > 2 || ny > 2 ||
                            (nx == 1 && ny == 1) || ink[ny][nx] != ofInk || seen[ny][nx])
                            continue;
                        seen[ny][nx] = 1;
                        stack[depth][0] = nx, stack[depth++][1] = ny;
                    }
            }
            if (ofInk || besideCentre) ++count;
        }
    return count;
}

// True when inking the background pixel changes neither the glyph's strokes nor its counters: the ink
// around it is one piece and so is the background beside it, so it neither joins two strokes nor closes
// or opens a hole.
bool InkingKeepsShape(const GlyphImage& image, int column, int row) {
    bool ink[3][3];
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            ink[y][x] = Inked(image, column + x - 1, row + y - 1);
    return NeighbourPieces(ink, true) == 1 && NeighbourPieces(ink, false) == 1;
}

// Weight 600 and more, as a bitmap font's bold strike draws it: every run of ink one pixel longer to the
// right, but only where a background pixel stays before the next stroke and the glyph keeps its shape.
void Embolden(GlyphImage* image) {
    GlyphImage regular = *image;
    image->width = regular.width + 1;
    image->ink.assign(static_cast<size_t>(image->width) * image->rows, 0);
    for (int row = 0; row < image->rows; ++row)
        for (int column = 0; column < regular.width; ++column)
            image->ink[static_cast<size_t>(row) * image->width + column] = Inked(regular, column, row);
    for (int row = 0; row < image->rows; ++row)
        for (int column = 0; column < regular.width; ++column) {
            int next = column + 1;
            if (Inked(regular, column, row) && !Inked(*image, next, row) && !Inked(*image, next + 1, row) &&
                InkingKeepsShape(*image, next, row))
                image->ink[static_cast<size_t>(row) * image->width + next] = 1;
        }
}

// The faces of every cell height asked for and every glyph drawn so far. Never destroyed, like the GDI
// objects that use it.
class TextRenderer {
public:
    // Null when no face can be opened for the height.
    const std::vector<std::unique_ptr<FontFace>>* FacesFor(int cellHeight);
    // The glyph of the Shift-JIS character in bytes (length 1 or 2).
    const Glyph& GlyphFor(const std::vector<std::unique_ptr<FontFace>>& faces, int cellHeight, bool bold,
                          const char* bytes, int length);

private:
    std::map<int, std::vector<std::unique_ptr<FontFace>>> m_Faces;
    std::map<std::tuple<int, bool, unsigned>, Glyph> m_Glyphs;
};

TextRenderer& Renderer() {
    static auto* renderer = new TextRenderer;
    return *renderer;
}

const std::vector<std::unique_ptr<FontFace>>* TextRenderer::FacesFor(int cellHeight) {
    auto it = m_Faces.find(cellHeight);
    if (it == m_Faces.end()) it = m_Faces.emplace(cellHeight, win32::OpenFacesFor(cellHeight)).first;
    return it->second.empty() ? nullptr : &it->second;
}

const Glyph& TextRenderer::GlyphFor(const std::vector<std::unique_ptr<FontFace>>& faces, int cellHeight,
                                    bool bold, const char* bytes, int length) {
    const auto* sjis = reinterpret_cast<const unsigned char*>(bytes);
    unsigned code = length == 2 ? sjis[0] << 8 | sjis[1] : sjis[0];
    auto key = std::make_tuple(cellHeight, bold, code);
    auto it = m_Glyphs.find(key);
    if (it != m_Glyphs.end()) return it->second;

    Glyph& glyph = m_Glyphs[key];
    char32_t codePoint;
    if (!win32::SjisCharToCodePoint(bytes, length, &codePoint) || codePoint < 0x20 || codePoint == 0x7F)
        return glyph;
    glyph.drawn = true;
    for (const auto& face : faces)
        if (face->Render(sjis, length, codePoint, &glyph.image)) {
            glyph.ascent = face->Ascent();
            // A bitmap font's strokes are drawn for its size, one pixel wide in cells of five or six: there
            // is no room for bolder ones, so weight 600 takes them as they are.
            if (bold && face->Scalable()) Embolden(&glyph.image);
            break;
        }
    return glyph;
}

// The glyph's pixels in the text colour, those outside the character's cell or the bitmap left out: the
// emboldening would otherwise reach into the next cell. A glyph that would reach below the cell is raised
// as far as its top allows (a bitmap font's strike can be a row taller than its cell).
void DrawGlyph(HBITMAP bitmap, const Glyph& glyph, int pen, const RECT& cell, COLORREF colour) {
    const GlyphImage& image = glyph.image;
    const uint8_t bgr[3] = {static_cast<uint8_t>(colour >> 16), static_cast<uint8_t>(colour >> 8),
                            static_cast<uint8_t>(colour)};
    int y = cell.top + std::max(0, std::min(glyph.ascent - image.top, cell.bottom - cell.top - image.rows));
    int x = pen + image.left;
    int left = std::max<int>(cell.left, 0), right = std::min<int>(cell.right, bitmap->width);
    int top = std::max<int>(cell.top, 0), bottom = std::min<int>(cell.bottom, bitmap->height);
    for (int row = 0; row < image.rows; ++row) {
        int py = y + row;
        if (py < top || py >= bottom) continue;
        uint8_t* line = bitmap->bits.get() + static_cast<ptrdiff_t>(bitmap->height - 1 - py) * bitmap->stride;
        for (int column = 0; column < image.width; ++column) {
            int px = x + column;
            if (px < left || px >= right || !Inked(image, column, row)) continue;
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
    const auto* faces = Renderer().FacesFor(font->cellHeight);
    if (!faces) return FALSE;
    bool bold = font->weight >= FW_SEMIBOLD;
    int halfWidth = (font->cellHeight + 1) / 2;
    HBITMAP target = dc->bitmap && dc->bitmap->bits ? dc->bitmap : nullptr;

    int pen = x;
    for (int i = 0; i < count;) {
        int length = win32::IsSjisLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < count ? 2 : 1;
        const Glyph* glyph = &Renderer().GlyphFor(*faces, font->cellHeight, bold, text + i, length);
        if (!glyph->drawn && length == 2) {
            // A lead byte without its trail byte: it takes one cell, and the next byte starts afresh.
            length = 1;
            glyph = nullptr;
        }
        int advance = length * halfWidth;
        if (glyph && glyph->drawn && target)
            DrawGlyph(target, *glyph, pen, RECT{pen, y, pen + advance, y + font->cellHeight}, dc->textColour);
        pen += advance;
        i += length;
    }
    return TRUE;
}
