// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/runtime/Routine.h"
#include "platform/runtime/RoutineHandle.h"

namespace Quenda::Platform {

class ScreenObject;

// Base of every screen component. The runtime alone calls the hooks:
//   Awake     once, when the component is created (after its screen or template is built)
//   Start     once, before its first Update, on the first frame it is active in the hierarchy
//   Update    every frame while its object is active in the hierarchy
//   OnEnable  / OnDisable when its object becomes shown / hidden in the hierarchy
//   OnDestroy when it or its object is destroyed (also when the screen changes)
// gameObject() is the owning ScreenObject.
class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    ScreenObject& gameObject() const { return *_owner; }
    bool isActiveAndEnabled() const;
    bool isDestroyQueued() const { return _destroyQueued; }

    template <class T>
    T* GetComponent() const;

    // Starts the routine on this component; it runs at once up to its first co_await.
    // A routine cannot start on an object that is hidden; the returned handle is then empty.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    int runningRoutineCount() const;

    std::weak_ptr<const void> lifetimeToken() const { return _lifetime; }

protected:
    virtual void Awake() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class Runtime;
    friend class ScreenObject;

    struct RoutineEntry {
        std::uint64_t id = 0;
        Routine::Handle handle;
        bool running = false;
        bool stopRequested = false;
        ~RoutineEntry();
    };

    void Wake();
    void RunStart();
    void RunUpdate();
    void RefreshEnabled();
    void Teardown();
    void ResumeRoutines(bool endOfFrame);
    void Step(RoutineEntry& entry);
    void PruneRoutines();
    bool ReadyToResume(const RoutineEntry& entry, bool endOfFrame) const;

    ScreenObject* _owner = nullptr;
    std::shared_ptr<int> _lifetime = std::make_shared<int>(0);
    std::vector<std::unique_ptr<RoutineEntry>> _routines;
    // Storage kept between frames for the routines due this step.
    std::vector<std::uint64_t> _readyBuffer;
    std::int64_t _bornFrame = 0;
    bool _awoken = false;
    bool _started = false;
    bool _enabledState = false;
    bool _destroyQueued = false;
    bool _tornDown = false;
};

}  // namespace Quenda::Platform

#include "platform/runtime/ScreenObject.h"

namespace Quenda::Platform {

template <class T>
T* Component::GetComponent() const {
    return _owner->GetComponent<T>();
}

}  // namespace Quenda::Platform
