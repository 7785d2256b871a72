// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/Timer.h"

#include "platform/runtime/Routine.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/WaitForEndOfFrame.h"
#include "platform/runtime/WaitForSeconds.h"

namespace Quenda {

using namespace Platform;

namespace {

// The action is taken by value because the routine outlives the call that starts it: the copy
// lives in the coroutine's frame, whereas a reference would dangle after the first co_await.
Routine Delay(float segs, TimerAction action) {
    co_await WaitForSeconds{segs};
    action();
}

Routine EndOfFrame(TimerAction action) {
    co_await WaitForEndOfFrame{};
    action();
}

}  // namespace

Timer& Timer::main() {
    // A host that is queued for destruction can still be reached through the handle, so it is
    // tested separately and replaced.
    if (!_main || _main->isDestroyQueued()) {
        Runtime& runtime = Runtime::Instance();
        ScreenObject& host = runtime.CreateObject("-- TIMER --");
        _main = host.AddComponent<Timer>();
        runtime.DontDestroyOnLoad(host);
    }
    return *_main;
}

void Timer::In(float segs, TimerAction action) {
    Timer& host = main();
    // The key is read before action is moved into the routine. Assigning to the map replaces only
    // the handle, so StopIn can reach just the latest routine of a key.
    const std::int32_t key = action.key();
    host._corutinas[key] = host.StartRoutine(Delay(segs, std::move(action)));
}

void Timer::StopIn(const TimerAction& action) {
    Timer& host = main();
    const auto it = host._corutinas.find(action.key());
    // The entry is not erased after a stop or after the action has run. The map holds one entry
    // per key, so it does not grow with repeated calls.
    if (it != host._corutinas.end()) host.StopRoutine(it->second);
}

void Timer::WaitForEndOffFrame(TimerAction action) {
    // No handle is stored, so StopIn cannot cancel this action.
    main().StartRoutine(EndOfFrame(std::move(action)));
}

}  // namespace Quenda
