// Kernel and multimedia-timer functions: local time, current directory, the millisecond timer.
#pragma once

#include "platform/win32/types.h"

// The handle of the running program (module name null).
HMODULE GetModuleHandleA(LPCSTR moduleName);

void GetLocalTime(LPSYSTEMTIME time);
// The working directory as the host's bytes, of any length, into a buffer of size bytes: its length, or the
// size it needs (terminator included) when it does not fit; 0 when it cannot be read.
DWORD GetCurrentDirectoryA(DWORD size, LPSTR buffer);

// Milliseconds of a monotonic clock; wraps at 2^32 like the Windows timer.
DWORD timeGetTime();
