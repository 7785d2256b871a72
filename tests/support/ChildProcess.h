// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace Quenda::Testing {

// A process started from an argument vector (no shell), with its standard output (and, on
// request, its standard input) connected to this one through pipes. A process still running
// when the object goes is killed and reaped.
class ChildProcess {
public:
    struct Options {
        bool pipeStdin = false;
        bool captureStderr = false;  // else the child's standard error stays this process's
    };

    explicit ChildProcess(const std::vector<std::string>& argv) : ChildProcess(argv, Options{}) {}
    ChildProcess(const std::vector<std::string>& argv, Options options);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool Started() const { return _pid > 0; }

    // The next line of standard output (without its line feed), or nothing when the stream
    // ended or the time ran out first.
    std::optional<std::string> ReadLine(std::chrono::milliseconds timeout);
    // Everything the process still writes, until it closes its output.
    std::string ReadRest();
    bool WriteStdin(const std::string& text);
    void CloseStdin();

    void Kill(int signal);
    // Waits for the end; the raw wait status.
    int Wait();

    // Helpers over a wait status.
    static bool KilledBy(int status, int signal);
    static std::optional<int> ExitCode(int status);

private:
    int _pid = -1;
    int _stdout = -1;
    int _stdin = -1;
    std::string _buffer;
    std::optional<int> _status;
};

}  // namespace Quenda::Testing
