// The structures behind the handles, shared by the parts of the win32 layer (not part of its interface).
#pragma once

#include "platform/win32/gdi.h"
#include "platform/win32/user.h"

#include <cstdint>
#include <memory>
#include <vector>

struct HINSTANCE__ {
    int unused;
};

struct HICON__ {
    std::vector<IconImage> images; // empty for the system's stock icons and cursors
};

// A bitmap of the graphics device interface: a DIB section, or the stock bitmap of a fresh memory DC.
struct HBITMAP__ {
    int width = 0;
    int height = 0;
    int stride = 0;                  // bytes per row, a multiple of 4
    std::unique_ptr<uint8_t[]> bits; // 24-bit rows, bottom-up; null for the stock bitmap
    HDC selectedInto = nullptr;      // a bitmap is selected into one DC at most
};

struct HFONT__ {
    int cellHeight = 16; // pixels
    int weight = FW_NORMAL;
    int selections = 0; // the DCs that have it selected
};

// A device context: the window's own (painting) or a memory DC of the graphics device interface.
struct HDC__ {
    HWND window = nullptr; // the window whose DC this is; null for a memory DC
    HBITMAP bitmap = nullptr;
    HFONT font = nullptr;
    int bkMode = OPAQUE;
    COLORREF textColour = 0;
};

struct HWND__ {
    WNDPROC proc = nullptr;
    int width = 0;
    int height = 0;
    bool needsPaint = true; // the client area is invalid until painted
    bool shown = false;
    bool destroyed = false;
    HDC__ dc;
};

namespace win32 {

// The program's top-level window, or null while none exists.
HWND MainWindow();

// Drops the messages posted to a window that is being destroyed.
void DiscardMessages(HWND hwnd);

} // namespace win32
