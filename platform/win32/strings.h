// Wide-character conversion: the system's Shift-JIS (the ANSI code page) to the UTF-16 text that DirectMusic
// and DirectShow take, and back to the UTF-8 the host's file system speaks.
#pragma once

#include "platform/win32/types.h"

#include <string>

#define CP_ACP 0 // the ANSI code page, Shift-JIS (932) for this system

// Converts size bytes of text (-1: up to and including its terminator) into wide characters. Returns the
// number of wide characters written, or, when wideSize is 0, the number needed; 0 when the code page is
// unknown, the input is empty or the result does not fit. Bytes that are not Shift-JIS become U+FFFD.
int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR text, int size, LPWSTR wide, int wideSize);

namespace win32 {

// UTF-16 to UTF-8, up to the terminator; an unpaired surrogate becomes U+FFFD.
std::string WideToUtf8(LPCWSTR wide);

} // namespace win32
