// Log lines of the bitmap and archive classes. The game writes them to "log.txt"; the archive builder, which
// compiles the same sources with WARBAND_ARCHIVER defined, has no log file and drops them.
#pragma once

#include "engine/file/log.h"

inline void ImageLog(const char* line) {
#ifdef WARBAND_ARCHIVER
    (void)line;
#else
    tpCLog::Write(line);
#endif
}
