// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/log/Log.h"

#include <sys/stat.h>

#include <cstdio>
#include <system_error>

#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include "platform/log/LogSinks.h"

namespace Quenda::Platform {

namespace {

// Sends each message, once escaped, to a single spdlog logger whose sinks can change while the
// program runs. Log is the public face; LogSinks owns the logger and takes its mutex both to write
// and to change the sink list. Standard error is attached from the start, and OpenFile adds the
// rotating file through SetFile.
constexpr std::size_t kFileSize = 2 * 1024 * 1024;
constexpr std::size_t kFileCount = 3;

}  // namespace

LogSinks& LogSinks::Instance() {
    static LogSinks sinks;
    return sinks;
}

LogSinks::LogSinks()
    : _stderr(std::make_shared<spdlog::sinks::stderr_sink_mt>()),
      _logger(std::make_shared<spdlog::logger>("quenda")) {
    _stderr->set_pattern("%Y-%m-%d %H:%M:%S.%e [%l] %v");
    // Anything below info is dropped here, before a sink's own level is considered.
    _logger->set_level(spdlog::level::info);
    // Warnings and errors are flushed at once; info lines may wait in the file's buffer.
    _logger->flush_on(spdlog::level::warn);
    _logger->sinks().push_back(_stderr);
}

void LogSinks::Write(spdlog::level::level_enum level, std::string_view message) {
    // Escaping needs no shared state, so it is done before the lock is taken.
    const std::string escaped = Log::Escaped(message);
    std::lock_guard lock(_mutex);
    // The text goes in as an argument, not as the format: a "{" in a path would otherwise be read
    // as a placeholder. The mutex is held while the sinks run and is not recursive, so a sink must
    // not write to Log.
    _logger->log(level, "{}", escaped);
}

void LogSinks::Add(const spdlog::sink_ptr& sink) {
    std::lock_guard lock(_mutex);
    _logger->sinks().push_back(sink);
}

void LogSinks::Remove(const spdlog::sink_ptr& sink) {
    std::lock_guard lock(_mutex);
    auto& sinks = _logger->sinks();
    std::erase(sinks, sink);
}

void LogSinks::SetStderr(bool enabled) {
    // Removing first keeps the sink from being attached twice, which would print each line twice,
    // when it is already enabled. Add and Remove each lock the mutex, so it must not be held here.
    Remove(_stderr);
    if (enabled) Add(_stderr);
}

void LogSinks::SetStderrLevel(spdlog::level::level_enum level) { _stderr->set_level(level); }

// A new file takes the place of the previous one; null just detaches it.
void LogSinks::SetFile(const spdlog::sink_ptr& file) {
    if (_file) Remove(_file);
    _file = file;
    if (_file) Add(_file);
}

// Works byte by byte: a tab becomes \x09 and ESC (0x1B) becomes \x1B, while other UTF-8 text
// passes through unchanged.
std::string Log::Escaped(std::string_view message) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string escaped;
    escaped.reserve(message.size());
    const auto escape = [&escaped](unsigned char byte) {
        escaped += "\\x";
        escaped.push_back(kHex[byte >> 4]);
        escaped.push_back(kHex[byte & 0x0F]);
    };
    for (std::size_t i = 0; i < message.size(); ++i) {
        const auto byte = static_cast<unsigned char>(message[i]);
        // 0 stands for "no next byte"; it lies outside 0x80 to 0x9F, so the two-byte case cannot
        // match at the end of the message.
        const auto next = i + 1 < message.size() ? static_cast<unsigned char>(message[i + 1]) : 0;
        // Doubled so that a literal \x0A in a message can be told from an escaped newline.
        if (byte == '\\') {
            escaped += "\\\\";
        } else if (byte < 0x20 || byte == 0x7F) {
            escape(byte);
        } else if (byte == 0xC2 && next >= 0x80 && next <= 0x9F) {
            // U+0080 to U+009F: a terminal may read them as escape sequences.
            escape(byte);
            escape(next);
            // Both bytes are already written: U+0085 (C2 85) gives \xC2\x85, whereas U+00A9 (C2
            // A9) never enters this branch.
            ++i;
        } else {
            escaped.push_back(static_cast<char>(byte));
        }
    }
    return escaped;
}

void Log::Info(std::string_view message) { LogSinks::Instance().Write(spdlog::level::info, message); }

void Log::Warning(std::string_view message) { LogSinks::Instance().Write(spdlog::level::warn, message); }

void Log::Error(std::string_view message) { LogSinks::Instance().Write(spdlog::level::err, message); }

void Log::OpenFile(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // The data folder holds records of named people: its owner's only, also when an older
    // version made it open to all.
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace,
                                 error);
    if (error) Warning("No se pudo limitar los permisos de " + folder.string() + ": " + error.message());
    spdlog::file_event_handlers handlers;
    // Runs each time spdlog opens a file, so the files created by rotation also get mode 0600,
    // whatever the umask.
    handlers.after_open = [](const spdlog::filename_t&, std::FILE* stream) { ::fchmod(::fileno(stream), 0600); };
    try {
        // `false` means no rotation on opening: a new run appends to the existing file.
        auto file = std::make_shared<spdlog::sinks::rotating_file_sink_mt>((folder / "quenda.log").string(),
                                                                            kFileSize, kFileCount, false, handlers);
        file->set_pattern("%Y-%m-%d %H:%M:%S.%e [%l] %v");
        // Reached only if the file opened; after an exception the sinks stay as they were.
        LogSinks::Instance().SetFile(file);
    } catch (const spdlog::spdlog_ex& ex) {
        Error(std::string("No se pudo abrir el registro en ") + folder.string() + ": " + ex.what());
    }
}

void Log::SetStderr(bool enabled) { LogSinks::Instance().SetStderr(enabled); }

void Log::SetStderrLevel(LogLevel level) {
    switch (level) {
    case LogLevel::Info: LogSinks::Instance().SetStderrLevel(spdlog::level::info); break;
    case LogLevel::Warning: LogSinks::Instance().SetStderrLevel(spdlog::level::warn); break;
    case LogLevel::Error: LogSinks::Instance().SetStderrLevel(spdlog::level::err); break;
    }
}

}  // namespace Quenda::Platform
