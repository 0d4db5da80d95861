// The working folder of a fuzz run, and the input of a run as a file for the parsers that read files by name.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace fuzz {

// Enters a fresh folder under the temporary directory and removes it, with what the runs left there, when
// the fuzzer exits.
inline void EnterFreshFolder() {
    static std::string folder = (std::filesystem::temp_directory_path() / "warband-fuzz-XXXXXX").string();
    if (!::mkdtemp(folder.data()) || ::chdir(folder.c_str()) != 0) std::abort();
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    });
}

} // namespace fuzz

// The first call enters a fresh folder in which "log.txt" is a folder, so the log drops its lines instead of
// growing for every run.
inline const char* FuzzInputFile(const uint8_t* data, size_t size, const char* name) {
    static bool entered = [] {
        fuzz::EnterFreshFolder();
        return std::filesystem::create_directory("log.txt");
    }();
    if (!entered) std::abort();
    FILE* file = std::fopen(name, "wb");
    if (!file || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0) std::abort();
    return name;
}
