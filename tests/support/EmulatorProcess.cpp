// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/EmulatorProcess.h"

#include <csignal>
#include <cstdio>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace Quenda::Testing {

// Forks and runs the emulator with its standard output on a pipe, and takes the first line it
// prints as the slave path. The constructor blocks until that line feed or the end of the output,
// and throws if the path is empty, as when execv fails. Once `running` has reaped an exited child
// it sets the pid to -1, so the destructor neither signals nor waits for it.
EmulatorProcess::EmulatorProcess(const std::vector<std::string>& options)
{
    const std::string program = std::string(QUENDA_BINARY_DIR) + "/tools/jumpmat-emulator/jumpmat-emulator";
    std::vector<std::string> args{program};
    args.insert(args.end(), options.begin(), options.end());
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    int out[2];
    if (::pipe(out) != 0)
        throw std::runtime_error("pipe");
    _pid = ::fork();
    if (_pid == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::close(out[0]);
        ::close(out[1]);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(out[1]);
    char c = 0;
    while (::read(out[0], &c, 1) == 1 && c != '\n')
        _slavePath.push_back(c);
    ::close(out[0]);
    if (_slavePath.empty())
        throw std::runtime_error("jumpmat-emulator did not start: " + program);
}

EmulatorProcess::~EmulatorProcess()
{
    if (_pid > 0) {
        ::kill(_pid, SIGTERM);
        ::waitpid(_pid, nullptr, 0);
    }
}

bool EmulatorProcess::running()
{
    if (_pid <= 0)
        return false;
    // With WNOHANG, waitpid returns 0 while the child is still running.
    if (::waitpid(_pid, nullptr, WNOHANG) == _pid) {
        _pid = -1;
        return false;
    }
    return true;
}

} // namespace Quenda::Testing
