// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

// Starts a child with posix_spawnp and talks to it over pipes, holding its pid, the parent's pipe
// ends and the raw wait status. When setup fails the pid and descriptors stay at -1, which the
// methods check before using them. ReadLine and ReadRest share one buffer, so bytes read past a
// line feed wait for the next call. Once Wait has stored a status, Kill sends nothing, since the
// pid may by then belong to another process.
extern char** environ;

namespace Quenda::Testing {

namespace {

// Resetting to -1 makes a second call on the same descriptor harmless.
void CloseFd(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& argv, Options options) {
    int out[2] = {-1, -1};
    int in[2] = {-1, -1};
    // Close-on-exec keeps the original pipe ends out of the child, while the dup2 copies survive.
    // A child that inherited the write end of its own input would never see that input end.
    if (::pipe2(out, O_CLOEXEC) != 0) return;
    if (options.pipeStdin && ::pipe2(in, O_CLOEXEC) != 0) {
        CloseFd(out[0]);
        CloseFd(out[1]);
        return;
    }

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    if (options.captureStderr) posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
    if (options.pipeStdin) posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);

    std::vector<char*> args;
    for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    pid_t pid = -1;
    const int rc = ::posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);

    // The parent must drop the child's ends: while it held this write end, reading would never
    // reach the end of the output.
    CloseFd(out[1]);
    CloseFd(in[0]);
    if (rc != 0) {
        CloseFd(out[0]);
        CloseFd(in[1]);
        return;
    }
    _pid = pid;
    _stdout = out[0];
    _stdin = in[1];
}

ChildProcess::~ChildProcess() {
    if (_pid > 0 && !_status) {
        Kill(SIGKILL);
        Wait();
    }
    CloseFd(_stdout);
    CloseFd(_stdin);
}

std::optional<std::string> ChildProcess::ReadLine(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (true) {
        if (auto end = _buffer.find('\n'); end != std::string::npos) {
            std::string line = _buffer.substr(0, end);
            _buffer.erase(0, end + 1);
            return line;
        }
        if (_stdout < 0) return std::nullopt;
        // The time left is worked out anew on each pass, so interrupts and partial chunks can't
        // stretch the timeout. With 500 ms allowed and a chunk without a line feed after 200 ms,
        // the next poll gets 300 ms.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return std::nullopt;
        pollfd poller{_stdout, POLLIN, 0};
        const int ready = ::poll(&poller, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return std::nullopt;
        char chunk[4096];
        const ssize_t n = ::read(_stdout, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // The next pass then returns nothing, but an unfinished last line stays in the buffer
            // for ReadRest.
            CloseFd(_stdout);
            continue;
        }
        _buffer.append(chunk, static_cast<std::size_t>(n));
    }
}

std::string ChildProcess::ReadRest() {
    while (_stdout >= 0) {
        char chunk[4096];
        const ssize_t n = ::read(_stdout, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            CloseFd(_stdout);
            break;
        }
        _buffer.append(chunk, static_cast<std::size_t>(n));
    }
    return std::exchange(_buffer, std::string());
}

bool ChildProcess::WriteStdin(const std::string& text) {
    std::size_t done = 0;
    while (_stdin >= 0 && done < text.size()) {
        const ssize_t n = ::write(_stdin, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        // A write may take only part of the text: if 4 of 10 bytes go through, the next pass sends
        // 6 from offset 4.
        done += static_cast<std::size_t>(n);
    }
    return done == text.size();
}

void ChildProcess::CloseStdin() { CloseFd(_stdin); }

void ChildProcess::Kill(int signal) {
    if (_pid > 0 && !_status) ::kill(_pid, signal);
}

int ChildProcess::Wait() {
    // A child can be reaped only once, so later calls answer from the stored status.
    if (_status) return *_status;
    if (_pid <= 0) return -1;
    int status = 0;
    while (::waitpid(_pid, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    _status = status;
    return status;
}

bool ChildProcess::KilledBy(int status, int signal) { return WIFSIGNALED(status) && WTERMSIG(status) == signal; }

std::optional<int> ChildProcess::ExitCode(int status) {
    if (!WIFEXITED(status)) return std::nullopt;
    return WEXITSTATUS(status);
}

}  // namespace Quenda::Testing
