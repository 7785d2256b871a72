// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/runtime/Routine.h"
#include "platform/runtime/Time.h"

namespace Quenda::Platform {

// co_await WaitForFrame{}: resume in the routine step of the next frame.
struct WaitForFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const noexcept {
        auto& promise = handle.promise();
        promise.wait = RoutineWait::Frame;
        promise.suspendFrame = Time::frameCount();
    }
    void await_resume() const noexcept {}
};

inline WaitForFrame NextFrame() { return {}; }

}  // namespace Quenda::Platform
