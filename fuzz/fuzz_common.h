// Set-up shared by the game-model fuzz targets: a private working folder holding a small valid data set.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "platform/host/headless/headless.h"
#include "tools/datawriter/datawriter.h"

namespace fuzz {

inline std::string& WorkFolder() {
    static std::string folder;
    return folder;
}

// Enters a fresh folder under the temporary directory, writes the data set and removes the folder at exit.
inline void EnterDataFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "warband-fuzz-XXXXXX").string();
    if (!::mkdtemp(pattern.data()) || ::chdir(pattern.c_str()) != 0) std::abort();
    WorkFolder() = pattern;
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(WorkFolder(), ignored);
    });
    if (!datawriter::WriteDataSet(datawriter::MinimalDataSet())) std::abort();
}

// Every run starts with an empty log and no recorded boxes, so nothing grows across runs.
inline void StartRun() {
    headless::Reset();
    std::remove("log.txt");
}

// A broken promise of the code under test: libFuzzer reports it as a crash.
inline void Require(bool condition) {
    if (!condition) __builtin_trap();
}

} // namespace fuzz
