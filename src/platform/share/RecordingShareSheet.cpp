// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/share/RecordingShareSheet.h"

#include "platform/log/Log.h"

namespace Quenda::Platform {

// Appends each path to a list and logs it; the file itself is never opened or checked.
bool RecordingShareSheet::ShareFile(const std::filesystem::path& file) {
    _files.push_back(file);
    Log::Info("Archivo compartido: " + file.string());
    return true;
}

}  // namespace Quenda::Platform
