// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/runtime/Routine.h"
#include "platform/runtime/Time.h"

namespace Quenda::Platform {

// co_await WaitForEndOfFrame{}: resume after the current frame has been drawn.
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const noexcept {
        auto& promise = handle.promise();
        promise.wait = RoutineWait::EndOfFrame;
        promise.suspendFrame = Time::frameCount();
    }
    void await_resume() const noexcept {}
};

}  // namespace Quenda::Platform
