// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/share/ShareSheet.h"

#include "platform/share/RecordingShareSheet.h"

namespace Quenda::Platform {

namespace {

// Holds the process-wide sheet in a function-local static, built on first use, which Current and
// SetCurrent share.
std::unique_ptr<ShareSheet>& CurrentSheet() {
    static std::unique_ptr<ShareSheet> sheet = std::make_unique<RecordingShareSheet>();
    return sheet;
}

}  // namespace

ShareSheet::~ShareSheet() = default;

ShareSheet& ShareSheet::Current() { return *CurrentSheet(); }

void ShareSheet::SetCurrent(std::unique_ptr<ShareSheet> sheet) {
    // Null never gets stored, so Current can dereference unchecked; the replaced sheet is
    // destroyed here.
    CurrentSheet() = sheet ? std::move(sheet) : std::make_unique<RecordingShareSheet>();
}

}  // namespace Quenda::Platform
