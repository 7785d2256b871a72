#pragma once

#include <filesystem>
#include <string_view>

#include "platform/log/LogLevel.h"

namespace Quenda::Platform {

// The process-wide log: standard error (on by default) plus, once OpenFile is called, a
// bounded rotating file. Messages are written as they stand, without formatting.
class Log {
public:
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
