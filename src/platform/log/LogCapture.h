// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/log/LogLevel.h"

namespace Quenda::Platform {

class CaptureSink;

// While alive, every message written to Log is also recorded here, for tests to inspect.
// Several captures may be alive at once; each sees the messages of its own lifetime.
class LogCapture {
public:
    struct Entry {
        LogLevel level;
        std::string message;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Entry> entries() const;
    bool Contains(LogLevel level, std::string_view substring) const;
    void Clear();

private:
    std::shared_ptr<CaptureSink> _sink;
};

}  // namespace Quenda::Platform
