// SPDX-License-Identifier: GPL-3.0-or-later
#include "XlsReadBack.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <vector>

#include <gtest/gtest.h>

// Runs a Python script over a workbook written to disk and hands its JSON output back to the test.
// Read writes the file, then RunCapturing spawns the script with stdout sent to a sibling file,
// the same path plus .json, and loads that file once the child has ended. The path is fixed in the
// constructor, and the destructor removes both files. CellAt searches one sheet of the parsed
// result.
extern char** environ;

namespace Quenda::Platform::Testing {

namespace {

std::string RunCapturing(const std::vector<std::string>& argv, const std::filesystem::path& output, int& status)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char*> args;
    for (const auto& arg : argv) {
        args.push_back(const_cast<char*>(arg.c_str()));
    }
    args.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        // -1 does not decode as a normal exit, so the WIFEXITED check in Read fails the test.
        status = -1;
        return {};
    }
    // The output file is complete only after the child has ended, so the wait comes before the
    // read.
    waitpid(pid, &status, 0);
    std::ifstream in(output, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

XlsReadBack::XlsReadBack(const std::string& name)
{
    const auto folder = std::filesystem::path(QUENDA_BINARY_DIR) / "tests" / "platform" / "xls" / "files";
    std::filesystem::create_directories(folder);
    path_ = folder / (name + "-" + std::to_string(getpid()) + ".xls");
}

XlsReadBack::~XlsReadBack()
{
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
    std::filesystem::remove(path_.string() + ".json", ignored);
}

nlohmann::json XlsReadBack::Read(Workbook& book, bool gnumeric, bool pdf)
{
    {
        // The inner scope closes the stream, which puts the whole workbook on disk before the
        // script opens it.
        std::ofstream out(path_, std::ios::binary | std::ios::trunc);
        book.Write(out);
    }
    std::vector<std::string> argv{"/usr/bin/python3",
                                  std::string(QUENDA_SOURCE_DIR) + "/tests/platform/xls/xls_read.py",
                                  path_.string()};
    if (gnumeric) {
        argv.emplace_back("--gnumeric");
    }
    if (pdf) {
        argv.emplace_back("--pdf");
    }
    int status = 0;
    const std::string text = RunCapturing(argv, path_.string() + ".json", status);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "xlrd could not open " << path_;
    // Parsing empty text would throw; an empty object leaves the failed expectation above as the
    // report.
    if (text.empty()) {
        return nlohmann::json::object();
    }
    return nlohmann::json::parse(text);
}

nlohmann::json CellAt(const nlohmann::json& sheet, int row, int col)
{
    for (const auto& cell : sheet["cells"]) {
        if (cell["r"] == row && cell["c"] == col) {
            return cell;
        }
    }
    return nullptr;
}

}  // namespace Quenda::Platform::Testing
