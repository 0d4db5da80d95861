/*
 * Answers queries about the running program from the host; the clock and the working directory are
 * read afresh on each call.
 */
#include "platform/win32/kernel.h"

#include "platform/host/host.h"
#include "platform/win32/objects.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <unistd.h>

HMODULE GetModuleHandleA(LPCSTR) {
    // One static object, so the handle is non-null and the same on every call, whatever the name.
    static HINSTANCE__ program{};
    return &program;
}

void GetLocalTime(LPSYSTEMTIME time) {
    host::DateTime t = host::LocalTime();
    time->wYear = static_cast<WORD>(t.year);
    time->wMonth = static_cast<WORD>(t.month);
    time->wDayOfWeek = static_cast<WORD>(t.dayOfWeek);
    time->wDay = static_cast<WORD>(t.day);
    time->wHour = static_cast<WORD>(t.hour);
    time->wMinute = static_cast<WORD>(t.minute);
    time->wSecond = static_cast<WORD>(t.second);
    time->wMilliseconds = static_cast<WORD>(t.millisecond);
}

DWORD GetCurrentDirectoryA(DWORD size, LPSTR buffer) {
    std::unique_ptr<char, decltype(&std::free)> path(::getcwd(nullptr, 0), &std::free); // of any length
    if (!path) return 0;
    DWORD length = static_cast<DWORD>(std::strlen(path.get()));
    // For "/tmp" (length 4), size 4 writes nothing and returns 5; size 5 copies all five bytes and
    // returns 4.
    if (!buffer || size <= length) return length + 1; // the size needed, terminator included
    std::memcpy(buffer, path.get(), length + 1);
    return length;
}

DWORD timeGetTime() { return host::Milliseconds(); }
