// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>

// Runs child programs for end-to-end tests and collects their exit statuses. The constructor
// spawns the child with its own environment and output file, and the wait methods reap it. They
// share `_pid`, which is positive only while there is a child still to be reaped. The free
// functions build argument vectors or environments on top of that, and two of them go through
// RunToEnd.
extern char** environ;

namespace Quenda::Testing {

using namespace std::chrono_literals;

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

WindowProcess::WindowProcess(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv,
                             const std::filesystem::path& output, int passFd) {
    std::vector<std::string> args = argv;
    // These pointers refer to the strings in `args`, so that vector must not change before the
    // spawn. `argv` needs at least one entry, since argp[0] names the program.
    std::vector<char*> argp;
    for (std::string& arg : args) argp.push_back(arg.data());
    argp.push_back(nullptr);
    // An extra variable replaces an inherited one of the same name.
    std::vector<std::string> env;
    for (char** at = environ; *at != nullptr; ++at) {
        const std::string entry(*at);
        // The name keeps its '=', so an extra "DISPLAY=:5" replaces "DISPLAY=:0" but leaves
        // "DISPLAY_MODE=x" alone.
        const std::string name = entry.substr(0, entry.find('=') + 1);
        const bool replaced = std::any_of(extraEnv.begin(), extraEnv.end(),
                                          [&name](const std::string& extra) { return extra.rfind(name, 0) == 0; });
        if (!replaced) env.push_back(entry);
    }
    env.insert(env.end(), extraEnv.begin(), extraEnv.end());
    std::vector<char*> envp;
    for (std::string& entry : env) envp.push_back(entry.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Actions run in the order added: output is already open here, so both streams share one file
    // offset and do not overwrite each other.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    if (passFd >= 0) posix_spawn_file_actions_adddup2(&actions, passFd, 3);
    if (posix_spawnp(&_pid, argp[0], &actions, nullptr, argp.data(), envp.data()) != 0) _pid = -1;
    posix_spawn_file_actions_destroy(&actions);
}

int WindowProcess::Wait() {
    if (_pid <= 0) return -1;
    int status = 0;
    const pid_t done = waitpid(_pid, &status, 0);
    // Forgetting the reaped pid keeps a later Stop, such as the destructor's, from signalling an
    // unrelated process that got the same number.
    _pid = -1;
    return done > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int WindowProcess::WaitAtMost(std::chrono::milliseconds limit) {
    // Polls every 50 ms: a limit of 120 ms checks at 0, 50 and 100, then gives up after about 150.
    // On timeout `_pid` stays set, so the child can still be waited for or stopped.
    for (auto waited = 0ms; _pid > 0 && waited < limit; waited += 50ms) {
        int status = 0;
        if (waitpid(_pid, &status, WNOHANG) == _pid) {
            _pid = -1;
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        std::this_thread::sleep_for(50ms);
    }
    return -1;
}

int WindowProcess::Stop() {
    if (_pid <= 0) return -1;
    // A child that dies from this signal yields -1; one that handles it and exits yields its own
    // status.
    kill(_pid, SIGTERM);
    return Wait();
}

int RunToEnd(const std::vector<std::string>& argv, const std::vector<std::string>& env,
             const std::filesystem::path& output) {
    WindowProcess child(argv, env, output);
    return child.Wait();
}

int RunSetUpScript(const std::vector<std::string>& options, const std::string& script,
                   const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / "alta.script";
    // The temporary stream closes at the end of this statement, so the script is flushed before
    // the child starts.
    std::ofstream(file) << script;
    std::vector<std::string> argv{QUENDA_EXECUTABLE, "--headless"};
    argv.insert(argv.end(), options.begin(), options.end());
    argv.insert(argv.end(), {"--script", file.string()});
    return RunToEnd(argv, {}, folder / "alta.out");
}

std::vector<std::string> WindowEnvironment(const std::string& display, const std::vector<std::string>& more) {
    std::vector<std::string> env{"DISPLAY=" + display};
    env.insert(env.end(), more.begin(), more.end());
    // The sanitizer lets later options win, so "detect_leaks=1" becomes
    // "detect_leaks=1:detect_leaks=0" and leak checking is off.
    if (const char* sanitizer = std::getenv("ASAN_OPTIONS"))
        env.push_back(std::string("ASAN_OPTIONS=") + sanitizer + ":detect_leaks=0");
    return env;
}

int RunXdotool(const std::string& display, const std::filesystem::path& folder, const std::vector<std::string>& args) {
    std::vector<std::string> argv{"xdotool"};
    argv.insert(argv.end(), args.begin(), args.end());
    const int status = RunToEnd(argv, {"DISPLAY=" + display}, folder / "xdotool.out");
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    return status;
}

}  // namespace Quenda::Testing
