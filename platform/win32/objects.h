// The structures behind the handles, shared by the parts of the win32 layer (not part of its interface).
#pragma once

#include "platform/win32/user.h"

#include <vector>

struct HINSTANCE__ {
    int unused;
};

struct HICON__ {
    std::vector<IconImage> images; // empty for the system's stock icons and cursors
};

// A device context: the window's own (painting) or a memory DC of the graphics device interface.
struct HDC__ {
    HWND window = nullptr; // the window whose DC this is; null for a memory DC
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
