// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <memory>

namespace Quenda::Platform {

// The system's share sheet: offers one file to the user, with no file type, subject or
// message. The application chooses the backend (the desktop's file handler in a window, a
// recording sink when headless); until it does, Current() is a RecordingShareSheet, so a
// test or a headless run never starts a program.
class ShareSheet {
public:
    ShareSheet() = default;
    ShareSheet(const ShareSheet&) = delete;
    ShareSheet& operator=(const ShareSheet&) = delete;
    virtual ~ShareSheet();

    // Hands the file on. False (logged as an error) when that failed.
    virtual bool ShareFile(const std::filesystem::path& file) = 0;
    // Whether anything can take a file at all; without it the offer to open one is withdrawn.
    virtual bool CanShare() const { return true; }

    static ShareSheet& Current();
    // Replaces the process-wide share sheet; a null pointer restores the recording one.
    static void SetCurrent(std::unique_ptr<ShareSheet> sheet);
};

}  // namespace Quenda::Platform
