// Runs a program of the build as a child process in the current working directory.
#pragma once

#include <string>
#include <vector>

namespace test {

struct RunResult {
    int exitCode = -1;  // -1 when the child did not exit normally
    std::string output; // standard output and standard error
};

// Runs path with args and extra environment entries ("NAME=value"); when signalAfterMs is positive, sends
// the signal that long after the start. Waits for the child to end.
RunResult RunProgram(const std::string& path, const std::vector<std::string>& args,
                     const std::vector<std::string>& env = {}, int signalAfterMs = 0, int signal = 0);

} // namespace test
