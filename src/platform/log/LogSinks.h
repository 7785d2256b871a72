// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <mutex>
#include <string_view>

#include <spdlog/logger.h>

namespace Quenda::Platform {

// The one spdlog logger behind Log, and the sinks attached to it. Not a public header.
class LogSinks {
public:
    static LogSinks& Instance();

    void Write(spdlog::level::level_enum level, std::string_view message);
    void Add(const spdlog::sink_ptr& sink);
    void Remove(const spdlog::sink_ptr& sink);
    void SetStderr(bool enabled);
    void SetStderrLevel(spdlog::level::level_enum level);
    void SetFile(const spdlog::sink_ptr& file);

private:
    LogSinks();

    // Guards the sink list, which spdlog itself does not protect against concurrent changes.
    std::mutex _mutex;
    spdlog::sink_ptr _stderr;
    spdlog::sink_ptr _file;
    std::shared_ptr<spdlog::logger> _logger;
};

}  // namespace Quenda::Platform
