// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Test helpers: a private temporary folder and the sqlite3 command-line tool, an independent
// reader of the files the database layer writes.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>

#include "support/Output.h"

namespace Quenda::Testing {

class TempFolder {
public:
    TempFolder() {
        std::random_device device;
        path_ = std::filesystem::temp_directory_path() / ("quenda-db-" + std::to_string(device()) + std::to_string(device()));
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// Output of `sqlite3 FILE COMMAND` (stdout only), started with an argument vector so that no
// shell reads the file name or the command; empty when the tool fails to start.
inline std::string SqliteCli(const std::filesystem::path& file, const std::string& command) {
    return Output::Of({"sqlite3", file.string(), command}, {}, "/tmp/quenda-sqlite-XXXXXX").out;
}

inline std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

}  // namespace Quenda::Testing
