// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

namespace Quenda::Platform::Testing {

// A fresh folder under the build tree, removed with its contents at the end of the test.
class ShareFolder {
public:
    explicit ShareFolder(const std::string& name)
        : _path(std::filesystem::path(QUENDA_BINARY_DIR) / "tests" / "platform" / "share" /
                (name + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(_path);
        std::filesystem::create_directories(_path);
    }
    ~ShareFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    ShareFolder(const ShareFolder&) = delete;
    ShareFolder& operator=(const ShareFolder&) = delete;

    const std::filesystem::path& path() const { return _path; }

private:
    std::filesystem::path _path;
};

}  // namespace Quenda::Platform::Testing
