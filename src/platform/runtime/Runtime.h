// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/ObjectHandle.h"
#include "platform/runtime/ScreenObject.h"

namespace Quenda::Platform {

// The frame loop and the screens. One process-wide instance (Instance()).
// A frame runs: input step (onInputStep) -> Start of new components -> Update -> routines
// waiting a frame or seconds -> draw (onDraw) -> end-of-frame routines -> destroy queue ->
// a pending screen load.
class Runtime {
public:
    using ScreenBuilder = std::function<void(ScreenObject&)>;

    static Runtime& Instance();
    // Tears every object down (their OnDestroy runs) and starts over with no screens, a zero
    // clock, no keys and no quit request. For tests, between cases.
    static void ResetForTests();

    Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;
    ~Runtime();

    int RegisterScreen(std::string name, ScreenBuilder builder);
    int screenCount() const { return static_cast<int>(_screens.size()); }
    int ScreenIndex(const std::string& name) const;
    // Loads happen at the frame boundary: at the end of the current frame, or at once when
    // no frame is running.
    void LoadScreen(const std::string& name);
    void LoadScreen(int index);
    void Restart();
    int currentScreenIndex() const { return _currentScreen; }
    std::string currentScreenName() const;

    void Frame(float dt);
    // Moves the frame clock on by time slept between two frames, with no frame: what waits for
    // a time sees it, but no frame's step holds it, so an animation that starts in the next
    // frame starts from its beginning.
    void Rest(float seconds);

    ScreenObject& root() { return *_sceneRoot; }
    ScreenObject& persistentRoot() { return *_persistentRoot; }
    // A new object as the last child of the current screen's root.
    ScreenObject& CreateObject(std::string name);
    ScreenObject& Instantiate(const ScreenObject& original, ScreenObject& parent);
    void DontDestroyOnLoad(ScreenObject& object);
    void Destroy(ScreenObject& object);
    void Destroy(Component& component);

    // Raised at the input step of every frame, after the queued keys are applied; services
    // that poll (the serial link) and the presenter's queued input hook in here.
    Event<> onInputStep;
    // Raised at the draw step; the presenter draws the tree here.
    Event<> onDraw;

    // While a build scope is open, new components are woken only when the outermost scope
    // closes, so a builder can wire every reference before any Awake runs.
    class BuildScope {
    public:
        explicit BuildScope(Runtime& runtime);
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;
        ~BuildScope();

    private:
        Runtime& _runtime;
    };

private:
    friend class ScreenObject;

    struct Screen {
        std::string name;
        ScreenBuilder builder;
    };

    void ComponentAttached(Component& component);
    void EndBuild();
    void LoadScreenNow(int index);
    void FlushDestroyQueue();
    void Shutdown();
    // Fills out (cleared first) with the active components in tree order, scene before
    // persistent objects.
    void CollectActive(std::vector<Component*>& out);
    static void CollectActive(const ScreenObject& object, std::vector<Component*>& out);

    std::vector<Screen> _screens;
    std::unique_ptr<ScreenObject> _sceneRoot;
    std::unique_ptr<ScreenObject> _persistentRoot;
    std::vector<ObjectHandle<ScreenObject>> _destroyObjects;
    std::vector<ObjectHandle<Component>> _destroyComponents;
    std::vector<ObjectHandle<Component>> _pendingAwake;
    std::optional<int> _pendingLoad;
    int _currentScreen = -1;
    int _buildDepth = 0;
    // The frame's component snapshots reuse this storage, so a steady frame allocates nothing.
    std::vector<Component*> _activeBuffer;
    std::uint64_t _collectedVersion = ~std::uint64_t{0};
    bool _inFrame = false;
    bool _loading = false;
};

}  // namespace Quenda::Platform
