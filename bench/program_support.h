// The program set up for a benchmark as WinMain sets it up, in a fresh copy of the sample data set.
#pragma once

#include "game/app/game_app.h"

namespace bench {

// Writes the sample set into a folder of its own, named for the benchmark and the process, which becomes the
// working directory and is removed at exit; then sets up the program in it with the opening task (null for
// none). Once per process.
bool SetUpProgramInSampleSet(const char* name, tpTaskProc opening);

} // namespace bench
