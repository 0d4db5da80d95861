/*
 * Starts other programs and collects their results in three ways. RunProgram reads the child's
 * output through a pipe until it ends, Child leaves it running with its output in a file, and
 * Capture hands a command to the shell. RunProgram and Child build the argument and environment
 * arrays before fork, so the child process has only to redirect its output and call execve.
 */
#include "tests/e2e/program_run.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace test {

namespace {

// The test's environment with the extra entries ("NAME=value") in place of its own of the same names.
std::vector<std::string> Environment(const std::vector<std::string>& extra) {
    // An entry without '=' is its own name, since find then gives npos and substr takes the whole
    // string.
    auto nameOf = [](const std::string& entry) { return entry.substr(0, entry.find('=')); };
    std::vector<std::string> all;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        bool replaced = false;
        for (const std::string& x : extra)
            replaced = replaced || nameOf(x) == nameOf(entry);
        if (!replaced) all.push_back(entry);
    }
    all.insert(all.end(), extra.begin(), extra.end());
    return all;
}

// The pointers lead into the strings' own buffers, so the vector must stay alive and unchanged
// until execve has used them. The closing null is how execve finds the end of the array.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (std::string& s : strings)
        pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
}

} // namespace

RunResult RunProgram(const std::string& path, const std::vector<std::string>& args,
                     const std::vector<std::string>& env, int signalAfterMs, int signal) {
    RunResult result;
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return result;

    std::vector<std::string> envStrings = Environment(env);
    std::vector<std::string> argStrings{path};
    argStrings.insert(argStrings.end(), args.begin(), args.end());
    std::vector<char*> argv = Pointers(argStrings);
    std::vector<char*> envp = Pointers(envStrings);

    pid_t pid = ::fork();
    // Both outputs share one pipe, which keeps them in the order written. If execve fails, _exit
    // ends the child with 127, the shell's code for a command not found, without flushing stdio
    // buffers copied from the test.
    if (pid == 0) {
        ::dup2(pipeFds[1], 1);
        ::dup2(pipeFds[1], 2);
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        ::execve(path.c_str(), argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    std::thread signaller;
    if (signalAfterMs > 0) {
        signaller = std::thread([pid, signalAfterMs, signal] {
            std::this_thread::sleep_for(std::chrono::milliseconds(signalAfterMs));
            ::kill(pid, signal);
        });
    }
    char buffer[4096];
    // The output is drained before waitpid, because a child that filled the pipe would block and
    // never end. A read of 0 comes only when every write end is closed, which is why the parent
    // closed its own copy first.
    for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        result.output.append(buffer, static_cast<size_t>(n));
    }
    ::close(pipeFds[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // Destroying a thread that is still joinable would terminate the test program.
    if (signaller.joinable()) signaller.join();
    if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    return result;
}

Child::Child(const std::string& path, const std::vector<std::string>& args,
             const std::vector<std::string>& env, const std::string& outputFile) {
    std::vector<std::string> envStrings = Environment(env);
    std::vector<std::string> argStrings{path};
    argStrings.insert(argStrings.end(), args.begin(), args.end());
    std::vector<char*> argv = Pointers(argStrings);
    std::vector<char*> envp = Pointers(envStrings);
    m_Pid = ::fork();
    if (m_Pid == 0) {
        // If the file cannot be opened, the child still runs and writes to the test's own outputs.
        int out = ::open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out >= 0) {
            ::dup2(out, 1);
            ::dup2(out, 2);
            ::close(out);
        }
        ::execve(path.c_str(), argv.data(), envp.data());
        ::_exit(127);
    }
}

Child::~Child() {
    if (m_Pid <= 0 || m_Ended) return;
    ::kill(m_Pid, SIGTERM);
    // -1 also stands for a child ended by a signal, as SIGTERM may do, so m_Ended tells whether
    // SIGKILL is still needed.
    if (WaitForExit(2000) == -1 && !m_Ended) {
        ::kill(m_Pid, SIGKILL);
        ::waitpid(m_Pid, nullptr, 0);
    }
}

int Child::WaitForExit(int timeoutMs) {
    // Polls every 10 ms and checks the time after each poll: a timeout of 0 polls once without
    // sleeping, and 25 polls at 0, 10, 20 and 30. Once the child is reaped, m_Ended keeps later
    // calls from waiting for it again, and they return the stored code.
    for (int waited = 0; m_Pid > 0 && !m_Ended; waited += 10) {
        int status = 0;
        if (::waitpid(m_Pid, &status, WNOHANG) == m_Pid) {
            m_Ended = true;
            m_ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            break;
        }
        if (waited >= timeoutMs) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return m_ExitCode;
}

std::string Capture(const std::string& command, int* status) {
    std::string output;
    FILE* pipe = ::popen(command.c_str(), "r");
    // When popen fails, *status is left as the caller set it.
    if (!pipe) return output;
    char buffer[65536];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        output.append(buffer, n);
    const int result = ::pclose(pipe);
    if (status) *status = WIFEXITED(result) ? WEXITSTATUS(result) : -1;
    return output;
}

} // namespace test
