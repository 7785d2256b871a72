// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace Quenda::Platform {

enum class RoutineWait { None, Frame, Seconds, EndOfFrame };

// The return type of a per-frame routine. A Routine owns its coroutine frame until it is handed
// to Component::StartRoutine; the frame is created suspended and first runs inside that call.
class Routine {
public:
    struct promise_type {
        RoutineWait wait = RoutineWait::None;
        double wakeTime = 0.0;
        std::int64_t suspendFrame = 0;
        std::exception_ptr exception;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }
    };

    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (_handle) _handle.destroy();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (_handle) _handle.destroy();
    }

    bool valid() const { return static_cast<bool>(_handle); }

    // Gives up ownership of the coroutine frame; the caller destroys it.
    Handle Release() { return std::exchange(_handle, {}); }

private:
    explicit Routine(Handle handle) : _handle(handle) {}

    Handle _handle;
};

}  // namespace Quenda::Platform
