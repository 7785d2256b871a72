// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/log/LogLevel.h"

namespace Quenda::Platform {

// The process-wide log: standard error (on by default) plus, once OpenFile is called, a
// bounded rotating file. Messages are written without formatting, as Escaped gives them.
class Log {
public:
    // A message as every sink writes it: each control byte (C0, DEL, and the C1 controls in
    // UTF-8) as \xNN and a backslash as two, so no text that reaches a message (a device's
    // line, a stored name, a path) can act on the terminal that shows the log.
    static std::string Escaped(std::string_view message);

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);

    // Rotating "quenda.log" in folder (3 files of 2 MB); the folder is created if needed.
    // A folder that cannot be used leaves the log on its other sinks and logs an error.
    static void OpenFile(const std::filesystem::path& folder);
    static void SetStderr(bool enabled);
    // The least level written to standard error (the file, when open, keeps every level).
    static void SetStderrLevel(LogLevel level);
};

}  // namespace Quenda::Platform
