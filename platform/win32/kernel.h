// Kernel and multimedia-timer functions: local time, current directory, the millisecond timer.
#pragma once

#include "platform/win32/types.h"

// The handle of the running program (module name null).
HMODULE GetModuleHandleA(LPCSTR moduleName);

void GetLocalTime(LPSYSTEMTIME time);
DWORD GetCurrentDirectoryA(DWORD size, LPSTR buffer);

// Milliseconds of a monotonic clock; wraps at 2^32 like the Windows timer.
DWORD timeGetTime();
