// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gui/LinkWaker.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <array>
#include <cerrno>

#include <SDL.h>

#include "platform/log/Log.h"

namespace Quenda::Platform {

// Two threads share the descriptor list and the armed and stop flags under one mutex. A change is
// signalled twice because the thread can be waiting in either of two places: the condition
// variable reaches it while unarmed, the pipe while it is blocked in poll(). Watch arms it, and
// Run disarms itself before pushing its event. If the event type or the pipe cannot be had, no
// thread starts, and Watch and the destructor return at once.
LinkWaker::LinkWaker() {
    const Uint32 type = SDL_RegisterEvents(1);
    if (type == static_cast<Uint32>(-1)) {
        Log::Warning("Sin evento propio para la conexión: la ventana la consulta a intervalos");
        return;
    }
    _eventType = type;
    std::array<int, 2> fds{};
    // Non-blocking ends matter twice: Nudge returns when the pipe is full, and the draining loop
    // in Run ends once it is empty.
    if (pipe2(fds.data(), O_CLOEXEC | O_NONBLOCK) != 0) {
        Log::Warning("Sin tubería de aviso para la conexión: la ventana la consulta a intervalos");
        _eventType = 0;
        return;
    }
    _wakeRead.Reset(fds[0]);
    _wakeWrite.Reset(fds[1]);
    // Started last, since Run reads the pipe and the event type without the lock.
    _thread = std::thread([this] { Run(); });
}

LinkWaker::~LinkWaker() {
    if (!_thread.joinable()) return;
    {
        const std::lock_guard<std::mutex> lock(_mutex);
        _stop = true;
    }
    _changed.notify_one();
    Nudge();
    _thread.join();
}

void LinkWaker::Nudge() const {
    const char byte = 0;
    // A full pipe already holds a nudge the thread has not taken.
    (void)!write(_wakeWrite.get(), &byte, 1);
}

void LinkWaker::Watch(const std::vector<int>& descriptors) {
    if (!valid()) return;
    {
        const std::lock_guard<std::mutex> lock(_mutex);
        // Already watching these: the thread stays in its poll.
        if (_armed && descriptors == _descriptors) return;
        _descriptors = descriptors;
        _armed = !descriptors.empty();
    }
    _changed.notify_one();
    Nudge();
}

void LinkWaker::Run() {
    std::vector<pollfd> watched;
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(_mutex);
            _changed.wait(lock, [this] { return _stop || _armed; });
            if (_stop) return;
            // Copied under the lock so poll() can run without it; entry 0 is the pipe, the
            // descriptors start at 1.
            watched.assign(1, pollfd{_wakeRead.get(), POLLIN, 0});
            for (const int fd : _descriptors) watched.push_back(pollfd{fd, POLLIN, 0});
        }
        const int ready = poll(watched.data(), watched.size(), -1);
        if (ready < 0) {
            if (errno == EINTR) continue;
            Log::Warning("La espera de la conexión falló; la ventana la consulta a intervalos");
            return;
        }
        if ((watched[0].revents & POLLIN) != 0) {
            char drained[64];
            while (read(_wakeRead.get(), drained, sizeof drained) > 0) {
            }
        }
        bool readable = false;
        for (std::size_t i = 1; i < watched.size(); ++i) readable = readable || watched[i].revents != 0;
        // Only a nudge arrived: go round to take the new list or the stop.
        if (!readable) continue;
        {
            const std::lock_guard<std::mutex> lock(_mutex);
            // Disarmed before the push, so a Watch answering the event with the same list arms
            // again instead of returning early.
            _armed = false;
        }
        SDL_Event event{};
        event.type = _eventType;
        SDL_PushEvent(&event);
    }
}

}  // namespace Quenda::Platform
