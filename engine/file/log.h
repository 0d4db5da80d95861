// tpCLog: the diagnostic log "log.txt" in the working directory. Every line opens the file, appends and
// closes it again, so everything written before a crash is on disk.
#pragma once

#include "engine/file/file.h"

class tpCLog : public tpCFile {
public:
    // Empties "log.txt" and writes its start lines; the first log built becomes g_Log.
    tpCLog();
    // Writes the end lines.
    ~tpCLog();

    // The line writers open "log.txt" by name and keep nothing in the object, so lines written while the
    // program shuts down, after the log object's end lines, still reach the file.
    static void Write(const char* text);
    // Writes "# n"; used by the event-script loader.
    static void WriteNumber(int n);
    // A printf-style line, cut to the log's line length.
    static void WriteFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));

private:
    void WriteTimeLine(const char* format);
};

extern tpCLog* g_Log;
extern char g_LogNumberText[32];
