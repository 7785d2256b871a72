// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/ScriptJson.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

// Runs a script as a child process that inherits this environment, waits for it, and parses the
// file that received its output.
extern char** environ;

namespace Quenda::Testing {

nlohmann::json ScriptJson(std::vector<std::string> argv, const std::filesystem::path& output,
                          const std::string& failure) {
    std::vector<char*> args;
    for (auto& arg : argv) args.push_back(arg.data());
    // posix_spawn needs a null after the last argument; the pointers refer to argv's own strings,
    // which must stay unchanged until the call.
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = -1;
    // Waiting first means the output is complete before it is read; after a failed spawn there is
    // no child to wait for.
    if (spawned == 0) waitpid(pid, &status, 0);
    EXPECT_TRUE(spawned == 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0) << failure;
    std::ifstream in(output);
    std::stringstream text;
    text << in.rdbuf();
    return text.str().empty() ? nlohmann::json::object() : nlohmann::json::parse(text.str());
}

}  // namespace Quenda::Testing
