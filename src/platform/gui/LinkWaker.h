// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/link/UniqueFd.h"

namespace Quenda::Platform {

// Wakes the window's loop when a device of the link has something to read, so the loop can
// sleep on SDL's event queue instead of waking to look. A thread blocks in poll() on the
// descriptors given to Watch and on a pipe of its own; once one is readable (or hung up) it
// pushes one SDL event of eventType() and waits to be given descriptors again, so a line not
// yet read does not wake the loop twice. The frame thread does the reading, as always.
class LinkWaker {
public:
    LinkWaker();
    ~LinkWaker();
    LinkWaker(const LinkWaker&) = delete;
    LinkWaker& operator=(const LinkWaker&) = delete;

    bool valid() const { return _thread.joinable(); }
    // The SDL event type it pushes; 0 when SDL had none left to give.
    std::uint32_t eventType() const { return _eventType; }
    // Watches these descriptors (none: stops watching) until one is readable.
    void Watch(const std::vector<int>& descriptors);

private:
    void Run();
    void Nudge() const;

    std::uint32_t _eventType = 0;
    UniqueFd _wakeRead;
    UniqueFd _wakeWrite;
    std::mutex _mutex;
    std::condition_variable _changed;
    std::vector<int> _descriptors;
    bool _armed = false;
    bool _stop = false;
    std::thread _thread;
};

}  // namespace Quenda::Platform
