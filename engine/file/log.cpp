/*
 * Appends diagnostic lines to one text file. The constructor and destructor write the start and
 * end marks through the object's own stream, while the static writers each pass through Write,
 * which opens a temporary file object. If the file cannot be opened, the line is dropped silently.
 */
#include "engine/file/log.h"

#include "platform/win32.h"

#include <cstdarg>
#include <cstdio>

tpCLog* g_Log = nullptr;
char g_LogNumberText[32];

namespace {
const char kLogFile[] = "log.txt";
}

tpCLog::tpCLog() {
    if (!g_Log) g_Log = this;
    if (!Open(kLogFile, "wt")) return;
    WriteLine("--- LOG START ---");
    WriteTimeLine("■ %d/%d/%d %d:%d:%d");
    WriteLine(" ");
    // Flushes the start lines before the static writers append theirs.
    Close();
}

tpCLog::~tpCLog() {
    if (Open(kLogFile, "at")) {
        WriteLine("--- LOG END ---");
        WriteTimeLine("■ %d/%d/%d %d:%d:%d \n");
    }
    Close();
}

void tpCLog::Write(const char* text) {
    tpCFile file;
    if (file.Open(kLogFile, "at")) file.WriteLine(text);
}

void tpCLog::WriteNumber(int n) {
    std::snprintf(g_LogNumberText, sizeof g_LogNumberText, "# %d", n);
    Write(g_LogNumberText);
}

void tpCLog::WriteFormat(const char* format, ...) {
    char line[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    // A text over 511 characters has been cut by vsnprintf, which still terminates it.
    Write(line);
}

void tpCLog::WriteTimeLine(const char* format) {
    SYSTEMTIME t;
    GetLocalTime(&t);
    char line[64];
    std::snprintf(line, sizeof line, format, t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond);
    WriteLine(line);
}
