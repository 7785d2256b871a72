// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/share/ShareSheet.h"

namespace Quenda::Platform {

// The desktop's share sheet: opens the file with the desktop's handler for its type by
// starting `xdg-open FILE`. The program is started directly, with the path as one argument
// and no shell, so no character of a file name is ever interpreted. The handler runs on its
// own; finished handlers are reaped on the next share and when the sheet is destroyed.
class DesktopShareSheet : public ShareSheet {
public:
    static constexpr const char* DefaultProgram = "xdg-open";

    // `program` is looked up on the PATH; another one than xdg-open serves tests.
    explicit DesktopShareSheet(std::string program = DefaultProgram);
    ~DesktopShareSheet() override;

    bool ShareFile(const std::filesystem::path& file) override;
    // Whether the program exists and may be run (looked up on the PATH as posix_spawnp would).
    bool CanShare() const override;

    // Waits until every handler started so far has ended; returns how many ended with a
    // failure status. For tests and an orderly shutdown.
    int WaitForHandlers();

    const std::string& program() const { return _program; }

private:
    void ReapFinished();

    std::string _program;
    std::vector<int> _children;  // process ids of handlers not yet reaped
};

}  // namespace Quenda::Platform
