// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern char** environ;

namespace Quenda::Testing {

// What a program started by a test left behind: its exit status and its two output streams.
struct Output {
    int status = -1;
    std::string out;
    std::string err;

    static std::string Slurp(const std::filesystem::path& file) {
        std::ifstream in(file);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    // The program (a path, or a name found on PATH) started with an argument vector and the
    // test's environment plus `env`; its output streams land in files of a fresh folder named
    // from `folderPattern` (a mkdtemp pattern).
    static Output Of(std::vector<std::string> args, const std::vector<std::string>& env, std::string folderPattern) {
        if (mkdtemp(folderPattern.data()) == nullptr) return {};
        const std::filesystem::path dir = folderPattern;
        const std::string outFile = (dir / "out").string();
        const std::string errFile = (dir / "err").string();
        std::vector<char*> argv;
        for (std::string& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        std::vector<std::string> variables(env);
        for (char** e = environ; *e != nullptr; ++e) variables.emplace_back(*e);
        std::vector<char*> envp;
        for (std::string& variable : variables) envp.push_back(variable.data());
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        pid_t pid = 0;
        Output run;
        if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0) {
            int raw = 0;
            waitpid(pid, &raw, 0);
            run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        run.out = Slurp(outFile);
        run.err = Slurp(errFile);
        std::filesystem::remove_all(dir);
        return run;
    }
};

}  // namespace Quenda::Testing
