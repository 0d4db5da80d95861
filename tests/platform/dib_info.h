// The header of a bottom-up 24-bit DIB section of the given size, as the GDI tests create them.
#pragma once

#include "platform/win32.h"

inline BITMAPINFO Info24(LONG width, LONG height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    return info;
}
