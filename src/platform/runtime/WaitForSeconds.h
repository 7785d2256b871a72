// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/runtime/Routine.h"
#include "platform/runtime/Time.h"

namespace Quenda::Platform {

// co_await WaitForSeconds{s}: resume on the first frame after s seconds of the frame clock,
// and never in the frame that started the wait.
struct WaitForSeconds {
    float seconds = 0.0f;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const noexcept {
        auto& promise = handle.promise();
        promise.wait = RoutineWait::Seconds;
        promise.suspendFrame = Time::frameCount();
        promise.wakeTime = Time::timeAsDouble() + static_cast<double>(seconds);
    }
    void await_resume() const noexcept {}
};

}  // namespace Quenda::Platform
