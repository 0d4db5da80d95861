// The input of a fuzz run as a file, for the parsers that read files by name. The first call moves into a
// fresh folder in which "log.txt" is a folder, so the log drops its lines instead of growing for every run.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

inline const char* FuzzInputFile(const uint8_t* data, size_t size, const char* name) {
    static bool entered = [] {
        char folder[] = "/tmp/warband-fuzz-XXXXXX";
        return ::mkdtemp(folder) && ::chdir(folder) == 0 && ::mkdir("log.txt", 0700) == 0;
    }();
    if (!entered) std::abort();
    FILE* file = std::fopen(name, "wb");
    if (!file || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0) std::abort();
    return name;
}
