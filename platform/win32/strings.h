// Wide-character conversion: the system's Shift-JIS (the ANSI code page) to the UTF-16 text that DirectMusic
// and DirectShow take, and back.
//
// Paths cross between the game and the host as the host's own bytes in every "A" function (the working
// directory, file names, the paths the C runtime opens). A path that the game turns into a wide string for
// DirectMusic comes back to the same bytes: MultiByteToWideChar keeps each byte that is not a character of
// code page 932 as a lone surrogate, and win32::WideToAnsi turns the wide string back byte for byte.
#pragma once

#include "platform/win32/types.h"

#include <string>

#define CP_ACP 0 // the ANSI code page, Shift-JIS (932) for this system

// Converts size bytes of text (-1: up to and including its terminator) into wide characters. Returns the
// number of wide characters written, or, when wideSize is 0, the number needed; 0 when the code page is
// unknown, the input is empty or the result does not fit. A byte b that does not begin a character of code
// page 932 (or begins one that encodes to other bytes) becomes U+DC00 + b.
int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR text, int size, LPWSTR wide, int wideSize);

namespace win32 {

// UTF-16 to UTF-8, up to the terminator; an unpaired surrogate becomes U+FFFD.
std::string WideToUtf8(LPCWSTR wide);

// The inverse of MultiByteToWideChar, up to the terminator: the bytes that the wide string was made from.
// A character that has no code page 932 form becomes '?'.
std::string WideToAnsi(LPCWSTR wide);

} // namespace win32
