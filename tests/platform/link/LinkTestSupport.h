// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/link/LinkAdapter.h"

#include <chrono>
#include <functional>
#include <thread>

namespace Quenda::Testing {

// Polls the link as frames would, until `done` holds or `seconds` of wall time have passed
// (the far side of a pseudo-terminal is another process). Returns whether `done` held.
inline bool PollUntil(const std::function<bool()>& done, double seconds = 5.0)
{
    const auto limit = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < limit) {
        Platform::LinkAdapter::Poll(1.0f / 60.0f);
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
}

} // namespace Quenda::Testing
