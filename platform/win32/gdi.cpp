/*
 * Manages the lifetime and selection of bitmaps, fonts and memory device contexts. Creation
 * functions enter bitmaps and fonts in a table of live objects, and SelectObject and DeleteObject
 * look a handle up there before touching it. Selection is tracked on the objects themselves, as an
 * owning context for a bitmap and a count for a font, and an object still selected cannot be
 * deleted. Callers therefore select the previous object back, or delete the context, before
 * deleting their own.
 */
#include "platform/win32/gdi.h"

#include "platform/host/host.h"
#include "platform/win32/objects.h"

#include <new>
#include <unordered_map>

namespace {

enum class GdiKind { Bitmap, Font };

// The objects a fresh memory DC holds. Like every GDI object they are never destroyed behind a caller's back:
// objects of static stores may still be deleted while the program exits.
HBITMAP StockBitmap() {
    static HBITMAP stock = new HBITMAP__{1, 1, 4, nullptr, nullptr};
    return stock;
}

HFONT StockFont() {
    static HFONT stock = new HFONT__;
    return stock;
}

// Every live GDI object, so that a handle of the wrong kind or one already deleted is refused, not used.
std::unordered_map<const void*, GdiKind>& LiveObjects() {
    static auto* live = new std::unordered_map<const void*, GdiKind>{{StockBitmap(), GdiKind::Bitmap},
                                                                     {StockFont(), GdiKind::Font}};
    return *live;
}

bool Live(HGDIOBJ object, GdiKind* kind) {
    // The lookup uses only the address and does not read the object, so a stale handle can be
    // tested.
    auto it = LiveObjects().find(object);
    if (it == LiveObjects().end()) return false;
    *kind = it->second;
    return true;
}

bool IsStock(HGDIOBJ object) {
    return object == StockBitmap() || object == StockFont();
}

bool IsMemoryDC(HDC dc) {
    return dc && !dc->window;
}

} // namespace

HBITMAP CreateDIBSection(HDC, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section, DWORD) {
    if (bits) *bits = nullptr;
    if (!info || usage != DIB_RGB_COLORS || section || host::FaultInjected("CreateDIBSection"))
        return nullptr;
    const BITMAPINFOHEADER& h = info->bmiHeader;
    if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biWidth <= 0 || h.biHeight <= 0 || h.biPlanes != 1 ||
        h.biBitCount != 24 || h.biCompression != BI_RGB)
        return nullptr;
    // Rows are padded to a multiple of four bytes: a width of 3 gives (72 + 31) / 32 * 4 = 12
    // bytes for 9 bytes of pixels.
    int64_t stride = (static_cast<int64_t>(h.biWidth) * 24 + 31) / 32 * 4;
    int64_t size = stride * h.biHeight;
    if (stride > INT32_MAX || size > INT32_MAX) return nullptr;

    auto* bitmap = new HBITMAP__;
    // The trailing parentheses zero the pixels, so a new bitmap starts black.
    bitmap->bits.reset(new (std::nothrow) uint8_t[size]());
    if (!bitmap->bits) {
        delete bitmap;
        return nullptr;
    }
    bitmap->width = h.biWidth;
    bitmap->height = h.biHeight;
    bitmap->stride = static_cast<int>(stride);
    LiveObjects()[bitmap] = GdiKind::Bitmap;
    if (bits) *bits = bitmap->bits.get();
    return bitmap;
}

HDC CreateCompatibleDC(HDC) {
    if (host::FaultInjected("CreateCompatibleDC")) return nullptr;
    HDC dc = new HDC__;
    dc->bitmap = StockBitmap();
    dc->font = StockFont();
    // The stock font is counted like any other, because SelectObject and DeleteDC lower the count
    // of whatever font they find here.
    ++dc->font->selections;
    return dc;
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
    GdiKind kind;
    if (!dc || !Live(object, &kind)) return nullptr;
    if (kind == GdiKind::Font) {
        HFONT font = static_cast<HFONT>(object);
        HFONT previous = dc->font;
        if (previous) --previous->selections;
        ++font->selections;
        dc->font = font;
        return previous;
    }
    HBITMAP bitmap = static_cast<HBITMAP>(object);
    // A bitmap belongs to one memory context at a time; selecting it again into the same one is
    // allowed.
    if (!IsMemoryDC(dc) || (bitmap->selectedInto && bitmap->selectedInto != dc)) return nullptr;
    HBITMAP previous = dc->bitmap;
    // The old bitmap is released before the new one is claimed, so reselecting the same bitmap
    // leaves it marked. The stock bitmap is not marked, since many contexts share it.
    if (previous) previous->selectedInto = nullptr;
    if (bitmap != StockBitmap()) bitmap->selectedInto = dc;
    dc->bitmap = bitmap;
    return previous;
}

BOOL DeleteDC(HDC dc) {
    if (!IsMemoryDC(dc)) return FALSE;
    // Frees the selected objects for deletion; the context does not own them and leaves them
    // alive.
    if (dc->bitmap) dc->bitmap->selectedInto = nullptr;
    if (dc->font) --dc->font->selections;
    delete dc;
    return TRUE;
}

BOOL DeleteObject(HGDIOBJ object) {
    GdiKind kind;
    if (!Live(object, &kind)) return FALSE;
    // Deleting a stock object reports success but keeps it, since new contexts go on using it.
    if (IsStock(object)) return TRUE;
    if (kind == GdiKind::Bitmap) {
        HBITMAP bitmap = static_cast<HBITMAP>(object);
        if (bitmap->selectedInto) return FALSE;
        delete bitmap;
    } else {
        HFONT font = static_cast<HFONT>(object);
        if (font->selections > 0) return FALSE;
        delete font;
    }
    LiveObjects().erase(object);
    return TRUE;
}

HFONT CreateFontA(int height, int, int, int, int weight, DWORD, DWORD, DWORD, DWORD, DWORD, DWORD, DWORD,
                  DWORD, LPCSTR) {
    if (host::FaultInjected("CreateFontA")) return nullptr;
    HFONT font = new HFONT__;
    // The sign is dropped, so -16 and 16 both give a cell height of 16; 0 keeps the default of the
    // font structure.
    if (height != 0) font->cellHeight = height < 0 ? -height : height;
    font->weight = weight;
    LiveObjects()[font] = GdiKind::Font;
    return font;
}

int SetBkMode(HDC dc, int mode) {
    // 0 is neither of the two accepted modes, so callers can tell failure from a previous mode.
    if (!dc || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
    int previous = dc->bkMode;
    dc->bkMode = mode;
    return previous;
}

COLORREF SetTextColor(HDC dc, COLORREF colour) {
    if (!dc) return 0xFFFFFFFF; // CLR_INVALID
    COLORREF previous = dc->textColour;
    dc->textColour = colour;
    return previous;
}
