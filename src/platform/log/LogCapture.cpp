// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/log/LogCapture.h"

#include "platform/log/CaptureSink.h"
#include "platform/log/LogSinks.h"

namespace Quenda::Platform {

namespace {

// Records log messages in memory by attaching an extra sink to the shared logger for the lifetime
// of a LogCapture. Levels are folded into three: trace and debug count as Info, and whatever is
// above warn counts as Error.
LogLevel FromSpdlog(spdlog::level::level_enum level) {
    switch (level) {
        case spdlog::level::trace:
        case spdlog::level::debug:
        case spdlog::level::info:
            return LogLevel::Info;
        case spdlog::level::warn:
            return LogLevel::Warning;
        default:
            return LogLevel::Error;
    }
}

}  // namespace

void CaptureSink::sink_it_(const spdlog::details::log_msg& msg) {
    // base_sink calls this with mutex_ already held, so it must not lock again. The payload is
    // only a view, hence the copy.
    _entries.push_back({FromSpdlog(msg.level), std::string(msg.payload.data(), msg.payload.size())});
}

std::vector<LogCapture::Entry> CaptureSink::Snapshot() {
    // Returns a copy, so callers can iterate while other threads log.
    std::lock_guard lock(mutex_);
    return _entries;
}

void CaptureSink::Clear() {
    std::lock_guard lock(mutex_);
    _entries.clear();
}

LogCapture::LogCapture() : _sink(std::make_shared<CaptureSink>()) { LogSinks::Instance().Add(_sink); }

LogCapture::~LogCapture() { LogSinks::Instance().Remove(_sink); }

std::vector<LogCapture::Entry> LogCapture::entries() const { return _sink->Snapshot(); }

// Searches the escaped text: a newline has to be looked for as \x0A.
bool LogCapture::Contains(LogLevel level, std::string_view substring) const {
    for (const auto& entry : _sink->Snapshot()) {
        if (entry.level == level && entry.message.find(substring) != std::string::npos) return true;
    }
    return false;
}

void LogCapture::Clear() { _sink->Clear(); }

}  // namespace Quenda::Platform
