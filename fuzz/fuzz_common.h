// Set-up shared by the game-model fuzz targets: a private working folder holding a small valid data set.
#pragma once

#include <cstdio>
#include <cstdlib>

#include "fuzz/fuzz_file.h"
#include "platform/host/headless/headless.h"
#include "tools/datawriter/datawriter.h"

namespace fuzz {

// Enters a fresh folder under the temporary directory (removed at exit) and writes the data set there.
inline void EnterDataFolder() {
    EnterFreshFolder();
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
