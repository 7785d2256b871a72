// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <vector>

#include "platform/share/ShareSheet.h"

namespace Quenda::Platform {

// A share sheet that only keeps the paths it was given, in order: the headless application
// reports them, tests inspect them.
class RecordingShareSheet : public ShareSheet {
public:
    bool ShareFile(const std::filesystem::path& file) override;

    const std::vector<std::filesystem::path>& sharedFiles() const { return _files; }
    void Clear() { _files.clear(); }

private:
    std::vector<std::filesystem::path> _files;
};

}  // namespace Quenda::Platform
