// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <sys/types.h>
#include <vector>

namespace Quenda::Testing {

// The whole content of a file ("" when it cannot be read).
std::string ReadText(const std::filesystem::path& file);

// A child process of the window tests, started with an argument vector (never a shell) and
// extra environment, its standard output and error going to `output`; `passFd` becomes its
// descriptor 3. Asked to end and waited for when this goes.
class WindowProcess {
public:
    WindowProcess(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv,
                  const std::filesystem::path& output, int passFd = -1);
    ~WindowProcess() { Stop(); }
    WindowProcess(const WindowProcess&) = delete;
    WindowProcess& operator=(const WindowProcess&) = delete;

    bool started() const { return _pid > 0; }
    // Waits for the end; the exit status, or -1.
    int Wait();
    // Waits at most `limit` for the end; the exit status, or -1 when it is still running.
    int WaitAtMost(std::chrono::milliseconds limit);
    // Asks the process to end, and waits for it.
    int Stop();

private:
    pid_t _pid = -1;
};

// Runs the program to its end; its exit status, or -1.
int RunToEnd(const std::vector<std::string>& argv, const std::vector<std::string>& env,
             const std::filesystem::path& output);

// The set-up before a window opens on a data folder: the application run headless with
// `options` on `script`, written to `folder`/alta.script. Its exit status; its output is in
// `folder`/alta.out.
int RunSetUpScript(const std::vector<std::string>& options, const std::string& script,
                   const std::filesystem::path& folder);

// The environment of the application's window on `display`, with `more` added. Under
// AddressSanitizer the window keeps its other checks but not the leak check: the X11 and D-Bus
// libraries SDL loads for a window keep allocations to the process exit, and the sanitizer's
// unwinder cannot follow them out of those libraries to tell them from ours. The same code is
// leak-checked headless by every other end-to-end test and by memcheck.
std::vector<std::string> WindowEnvironment(const std::string& display, const std::vector<std::string>& more);

// xdotool with `args` on `display`, its output in `folder`/xdotool.out; its exit status, once
// the window has had time to take the events at its next frames.
int RunXdotool(const std::string& display, const std::filesystem::path& folder, const std::vector<std::string>& args);

}  // namespace Quenda::Testing
