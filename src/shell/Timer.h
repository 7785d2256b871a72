// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <map>

#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectHandle.h"
#include "platform/runtime/RoutineHandle.h"
#include "shell/TimerAction.h"

namespace Quenda {

// Runs actions later: after a delay of the frame clock, or at the end of the current frame.
// Its routines live on the object "-- TIMER --", which survives screen loads, so an action
// still runs after the screen that scheduled it has gone.
class Timer : public Platform::Component {
public:
    // The host instance, created on first use (and again if it was destroyed).
    static Timer& main();

    // Runs action once after segs seconds, never during this call. A later In with an action
    // of the same method replaces the stored routine (the earlier one still runs).
    static void In(float segs, TimerAction action);
    // Stops the routine stored under the action's method, if any.
    static void StopIn(const TimerAction& action);
    static void WaitForEndOffFrame(TimerAction action);

private:
    static inline Platform::ObjectHandle<Timer> _main;
    std::map<std::int32_t, Platform::RoutineHandle> _corutinas;
};

}  // namespace Quenda
