// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/runtime/Component.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/log/Log.h"
#include "platform/runtime/Time.h"

namespace Quenda::Platform {

namespace {

// Drives a component's life: its hooks, each run through Guarded, and the coroutines it has
// started. Wake opens the way for RefreshEnabled, which pairs OnEnable with OnDisable as
// visibility changes, and Teardown closes both for good. Routines run inside Step, from
// StartRoutine or ResumeRoutines, and finished entries are pruned afterwards. Hooks and routines
// may call back into the component, so flags are set before hooks run and entries are found again
// by id.
std::uint64_t g_nextRoutineId = 0;

// A fault in one component's hook is logged and does not stop the frame for the others.
template <class F>
void Guarded(const char* hook, F&& body) {
    try {
        body();
    } catch (const std::exception& e) {
        Log::Error(std::string("Excepción en ") + hook + ": " + e.what());
    } catch (...) {
        Log::Error(std::string("Excepción desconocida en ") + hook);
    }
}

}  // namespace

Component::RoutineEntry::~RoutineEntry() {
    // The entry owns the coroutine frame. Code that destroys it earlier also empties the handle,
    // which prevents a second destroy here.
    if (handle) handle.destroy();
}

Component::~Component() = default;

bool Component::isActiveAndEnabled() const {
    return _owner != nullptr && !_destroyQueued && !_tornDown && _owner->activeInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!routine.valid()) return {};
    if (!isActiveAndEnabled()) {
        Log::Warning("No se puede iniciar una rutina en un objeto oculto: " + _owner->name());
        return {};
    }
    auto entry = std::make_unique<RoutineEntry>();
    // Ids are not reused, so a handle to a finished routine matches nothing.
    entry->id = ++g_nextRoutineId;
    entry->handle = routine.Release();
    RoutineEntry& ref = *entry;
    // Listed before its first step, so the routine can already be stopped from inside it. The
    // entry is held by pointer, so `ref` survives the vector growing if the routine starts another
    // one.
    _routines.push_back(std::move(entry));
    // Taken now because PruneRoutines frees the entry if the routine ends in its first step.
    const RoutineHandle handle{ref.id};
    Step(ref);
    PruneRoutines();
    return handle;
}

void Component::StopRoutine(RoutineHandle handle) {
    if (!handle) return;
    for (auto& entry : _routines) {
        if (entry->id != handle.id || !entry->handle) continue;
        // A routine that stops itself is destroyed once it has suspended, never while it runs.
        if (entry->running) {
            entry->stopRequested = true;
        } else {
            entry->handle.destroy();
            entry->handle = {};
        }
    }
}

void Component::StopAllRoutines() {
    for (auto& entry : _routines) {
        if (!entry->handle) continue;
        if (entry->running) {
            entry->stopRequested = true;
        } else {
            entry->handle.destroy();
            entry->handle = {};
        }
    }
}

int Component::runningRoutineCount() const {
    return static_cast<int>(std::count_if(_routines.begin(), _routines.end(), [](const auto& entry) {
        // A routine asked to stop no longer counts, even while it is still running.
        return entry->handle && !entry->stopRequested;
    }));
}

void Component::Step(RoutineEntry& entry) {
    entry.running = true;
    // Forgets the wait that has just ended; with None, ReadyToResume never finds the routine due.
    entry.handle.promise().wait = RoutineWait::None;
    entry.handle.resume();
    entry.running = false;
    if (auto error = entry.handle.promise().exception) {
        entry.handle.promise().exception = nullptr;
        // Rethrown only so that Guarded logs it; the routine then ends like a stopped one.
        Guarded("una rutina", [&] { std::rethrow_exception(error); });
        entry.stopRequested = true;
    }
    if (entry.handle.done() || entry.stopRequested) {
        entry.handle.destroy();
        entry.handle = {};
    }
}

// The end-of-frame pass takes only EndOfFrame waits, even those begun in the same frame. The other
// pass needs a later frame: a routine suspended in frame 10 resumes in frame 11 at the earliest,
// so even a wait of zero seconds skips a frame.
bool Component::ReadyToResume(const RoutineEntry& entry, bool endOfFrame) const {
    if (!entry.handle || entry.running || entry.stopRequested) return false;
    const auto& promise = entry.handle.promise();
    const std::int64_t frame = Time::frameCount();
    if (endOfFrame) return promise.wait == RoutineWait::EndOfFrame;
    switch (promise.wait) {
        case RoutineWait::Frame:
            return promise.suspendFrame < frame;
        case RoutineWait::Seconds:
            return promise.suspendFrame < frame && Time::timeAsDouble() >= promise.wakeTime;
        default:
            return false;
    }
}

void Component::ResumeRoutines(bool endOfFrame) {
    // Most components never start a routine; they are visited every frame.
    if (_routines.empty()) return;
    // Taken out of the member while routines run, so a nested call cannot disturb the list.
    std::vector<std::uint64_t> ready = std::move(_readyBuffer);
    ready.clear();
    // Ids are collected first, so a routine started during this pass is not resumed in it.
    for (const auto& entry : _routines) {
        if (ReadyToResume(*entry, endOfFrame)) ready.push_back(entry->id);
    }
    for (const std::uint64_t id : ready) {
        // Looked up afresh each time: an earlier routine may have stopped this one, changed the
        // list or hidden the object.
        auto it = std::find_if(_routines.begin(), _routines.end(),
                               [id](const auto& entry) { return entry->id == id; });
        if (it == _routines.end() || !(*it)->handle || !isActiveAndEnabled()) continue;
        Step(**it);
    }
    PruneRoutines();
    _readyBuffer = std::move(ready);
}

void Component::PruneRoutines() {
    // A running entry must stay, since Step still holds a reference to it.
    std::erase_if(_routines, [](const auto& entry) { return !entry->handle && !entry->running; });
}

void Component::Wake() {
    if (_awoken || _tornDown) return;
    // Set before the hook so that a nested Wake returns at once. RefreshEnabled comes after Awake,
    // so OnEnable never precedes it.
    _awoken = true;
    Guarded("Awake", [this] { Awake(); });
    RefreshEnabled();
}

void Component::RunStart() {
    _started = true;
    Guarded("Start", [this] { Start(); });
}

void Component::RunUpdate() {
    Guarded("Update", [this] { Update(); });
}

void Component::RefreshEnabled() {
    if (!_awoken || _tornDown) return;
    const bool shown = _owner->activeInHierarchy();
    // Acts only on a change of visibility. The flag changes before the hook, so a nested refresh
    // does not call the same hook again.
    if (shown && !_enabledState) {
        _enabledState = true;
        Guarded("OnEnable", [this] { OnEnable(); });
    } else if (!shown && _enabledState) {
        _enabledState = false;
        // Hiding ends the routines for good; showing the object again does not bring them back.
        StopAllRoutines();
        Guarded("OnDisable", [this] { OnDisable(); });
    }
}

void Component::Teardown() {
    if (_tornDown) return;
    StopAllRoutines();
    // A component that never awoke gets neither hook, and one already hidden is not sent a second
    // OnDisable.
    if (_awoken) {
        if (_enabledState) {
            _enabledState = false;
            Guarded("OnDisable", [this] { OnDisable(); });
        }
        Guarded("OnDestroy", [this] { OnDestroy(); });
    }
    _tornDown = true;
}

}  // namespace Quenda::Platform
