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

// A program of the build running beside the test, its output going to the file given; ended (SIGTERM, then
// SIGKILL) when the object goes.
class Child {
public:
    Child(const std::string& path, const std::vector<std::string>& args, const std::vector<std::string>& env,
          const std::string& outputFile);
    ~Child();
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    bool Started() const { return m_Pid > 0; }
    int Pid() const { return m_Pid; }
    // The exit code once the child has ended within the time; -1 when it has not, or did not exit normally.
    int WaitForExit(int timeoutMs);
    bool Running() { return WaitForExit(0) == -1 && !m_Ended; }

private:
    int m_Pid = -1;
    bool m_Ended = false;
    int m_ExitCode = -1;
};

// Runs a shell command and gives what it wrote on standard output; exit status in *status when given.
std::string Capture(const std::string& command, int* status = nullptr);

} // namespace test
