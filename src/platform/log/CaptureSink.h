// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <mutex>
#include <vector>

#include <spdlog/sinks/base_sink.h>

#include "platform/log/LogCapture.h"

namespace Quenda::Platform {

// spdlog sink behind LogCapture: keeps every message with its level.
class CaptureSink final : public spdlog::sinks::base_sink<std::mutex> {
public:
    std::vector<LogCapture::Entry> Snapshot();
    void Clear();

protected:
    void sink_it_(const spdlog::details::log_msg& msg) override;
    void flush_() override {}

private:
    std::vector<LogCapture::Entry> _entries;
};

}  // namespace Quenda::Platform
