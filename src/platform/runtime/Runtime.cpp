// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/runtime/Runtime.h"

#include <stdexcept>

#include "platform/log/Log.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Input.h"
#include "platform/runtime/Revision.h"
#include "platform/runtime/Time.h"

namespace Quenda::Platform {

namespace {

// Keeps the table of screens, owns the scene and persistent object trees, and steps their active
// components through each frame. Destroy calls are queued until the end of Frame, and loads asked
// for during a frame wait until after that, so component pointers gathered for a step stay usable.
// Build scopes likewise hold back waking until a tree is wired. The list of active components is
// reused until the tree version of ScreenObject changes. The instance itself is created on first
// use.
std::unique_ptr<Runtime>& InstanceSlot() {
    static std::unique_ptr<Runtime> instance;
    return instance;
}

}  // namespace

Runtime& Runtime::Instance() {
    auto& slot = InstanceSlot();
    if (!slot) slot = std::make_unique<Runtime>();
    return *slot;
}

void Runtime::ResetForTests() {
    auto& slot = InstanceSlot();
    if (slot) {
        // Teardown hooks may still call Instance(); the old instance stays reachable until
        // every object is gone.
        slot->Shutdown();
        // The slot is already empty while this destructor runs, so a hook calling Instance() from
        // there would create a second runtime. That is why Shutdown has run beforehand.
        slot.reset();
    }
    Time::Reset();
    Input::Reset();
    Application::ResetForTests();
}

Runtime::Runtime()
    : _sceneRoot(std::make_unique<ScreenObject>("")),
      _persistentRoot(std::make_unique<ScreenObject>("DontDestroyOnLoad")) {}

Runtime::~Runtime() { Shutdown(); }

// Both trees are torn down before either is freed, so a hook in one can still reach objects in the
// other. Fresh empty roots are put in place at the end because root() and persistentRoot()
// dereference them unchecked.
void Runtime::Shutdown() {
    if (_sceneRoot) _sceneRoot->TeardownTree();
    if (_persistentRoot) _persistentRoot->TeardownTree();
    _sceneRoot.reset();
    _persistentRoot.reset();
    _destroyObjects.clear();
    _destroyComponents.clear();
    _pendingAwake.clear();
    _sceneRoot = std::make_unique<ScreenObject>("");
    _persistentRoot = std::make_unique<ScreenObject>("DontDestroyOnLoad");
}

// Registering a known name replaces its builder and keeps its index, so indices already handed out
// stay correct. A new name gets the next index, the first being 0.
int Runtime::RegisterScreen(std::string name, ScreenBuilder builder) {
    for (std::size_t i = 0; i < _screens.size(); ++i) {
        if (_screens[i].name == name) {
            _screens[i].builder = std::move(builder);
            return static_cast<int>(i);
        }
    }
    _screens.push_back({std::move(name), std::move(builder)});
    return static_cast<int>(_screens.size()) - 1;
}

int Runtime::ScreenIndex(const std::string& name) const {
    for (std::size_t i = 0; i < _screens.size(); ++i) {
        if (_screens[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

void Runtime::LoadScreen(const std::string& name) {
    const int index = ScreenIndex(name);
    if (index < 0) {
        Log::Error("Pantalla desconocida: " + name);
        return;
    }
    LoadScreen(index);
}

void Runtime::LoadScreen(int index) {
    if (index < 0 || index >= screenCount()) {
        Log::Error("Índice de pantalla fuera de rango: " + std::to_string(index));
        return;
    }
    // A load asked for while a frame runs or another screen is being loaded waits for it.
    if (_inFrame || _loading) {
        // There is a single slot, so the last request wins: asking for screen 1 and then 2 in the
        // same frame loads only 2.
        _pendingLoad = index;
    } else {
        LoadScreenNow(index);
    }
}

void Runtime::Restart() {
    if (_currentScreen < 0) {
        Log::Warning("Restart sin pantalla cargada");
        return;
    }
    LoadScreen(_currentScreen);
}

std::string Runtime::currentScreenName() const {
    if (_currentScreen < 0) return {};
    return _screens[static_cast<std::size_t>(_currentScreen)].name;
}

// Loops because a teardown hook, the builder or an Awake may ask for another load. With _loading
// set, LoadScreen only stores the index: if the builder of screen 0 asks for screen 2, screen 0 is
// finished first, then the loop tears it down and builds 2.
void Runtime::LoadScreenNow(int index) {
    _pendingLoad = index;
    while (_pendingLoad) {
        const Screen& screen = _screens[static_cast<std::size_t>(*_pendingLoad)];
        _currentScreen = *_pendingLoad;
        _pendingLoad.reset();
        _loading = true;
        Log::Info("Cargando pantalla " + screen.name);
        // The old screen is torn down completely before the new one is built.
        auto old = std::exchange(_sceneRoot, std::make_unique<ScreenObject>(screen.name));
        old->TeardownTree();
        old.reset();
        try {
            // The scope closes inside the try block, so the new components wake while _loading is
            // still set. After an exception, whatever the builder had added stays as the current
            // screen.
            BuildScope scope(*this);
            screen.builder(*_sceneRoot);
        } catch (const std::exception& e) {
            Log::Error("Error al construir la pantalla " + screen.name + ": " + e.what());
        }
        _loading = false;
    }
}

ScreenObject& Runtime::CreateObject(std::string name) { return _sceneRoot->AddChild(std::move(name)); }

// Copies by running the original's builder again on a new child, so changes made to the original
// after it was built are not carried over. An original named "Row" gives "Row(Clone)".
ScreenObject& Runtime::Instantiate(const ScreenObject& original, ScreenObject& parent) {
    if (!original.hasBuilder()) {
        const std::string message = "Instantiate: el objeto '" + original.name() +
                                    "' no tiene constructor de plantilla";
        Log::Error(message);
        throw std::logic_error(message);
    }
    // The builder is copied first: it might belong to an object the builder itself changes.
    ScreenObject::Builder builder = original.builder();
    const bool active = original.activeSelf();
    ScreenObject& copy = parent.AddChild(original.name() + "(Clone)");
    // Storing the builder lets the copy be instantiated in turn.
    copy._builder = builder;
    BuildScope scope(*this);
    builder(copy);
    // Set directly rather than through SetActive, while the scope is still open, so the components
    // wake with the final flag in place. The tree change must then be counted by hand, or
    // CollectActive could reuse an outdated list.
    copy._activeSelf = active;
    ScreenObject::TreeChanged();
    return copy;
}

// Moves the object under the persistent root, which LoadScreenNow does not replace. The two roots
// are skipped because SetParent throws for them.
void Runtime::DontDestroyOnLoad(ScreenObject& object) {
    if (&object == _sceneRoot.get() || &object == _persistentRoot.get()) return;
    object.SetParent(*_persistentRoot);
}

// Only queues the object; FlushDestroyQueue frees it at the end of a frame. The flag makes
// repeated calls harmless, and a root is refused since it has no parent to be detached from.
void Runtime::Destroy(ScreenObject& object) {
    if (&object == _sceneRoot.get() || &object == _persistentRoot.get()) {
        Log::Error("No se puede destruir la raíz de una pantalla");
        return;
    }
    if (object._destroyQueued) return;
    object._destroyQueued = true;
    // A queued object is no longer shown.
    Revision::Count(Revision::Kind::Layout);
    _destroyObjects.emplace_back(object);
}

void Runtime::Destroy(Component& component) {
    if (component._destroyQueued) return;
    component._destroyQueued = true;
    _destroyComponents.emplace_back(component);
}

// The birth frame delays Start: a component attached in frame 5 can start in frame 6 at the
// earliest. Waking happens here only when no build scope is open.
void Runtime::ComponentAttached(Component& component) {
    component._bornFrame = Time::frameCount();
    if (_buildDepth > 0) {
        _pendingAwake.emplace_back(component);
    } else {
        component.Wake();
    }
}

Runtime::BuildScope::BuildScope(Runtime& runtime) : _runtime(runtime) { ++_runtime._buildDepth; }

Runtime::BuildScope::~BuildScope() {
    // Scopes nest: an Instantiate inside a screen's builder takes the depth from 1 to 2 and back,
    // waking nothing. Only the return to 0 does.
    if (--_runtime._buildDepth == 0) _runtime.EndBuild();
}

void Runtime::EndBuild() {
    // Awake may add components; those are woken at once, since no scope is open any more.
    auto pending = std::move(_pendingAwake);
    _pendingAwake.clear();
    for (auto& handle : pending) {
        // The handle reads as null if an earlier Awake led to this component being freed.
        if (Component* component = handle.get()) component->Wake();
    }
}

// An inactive object cuts off its whole subtree. An object's own components come before those of
// its children.
void Runtime::CollectActive(const ScreenObject& object, std::vector<Component*>& out) {
    if (!object.activeSelf()) return;
    for (const auto& component : object._components) out.push_back(component.get());
    for (const auto& child : object._children) CollectActive(*child, out);
}

void Runtime::CollectActive(std::vector<Component*>& out) {
    // The list is kept from the last walk while no object has changed since.
    if (_collectedVersion == ScreenObject::treeVersion()) return;
    out.clear();
    CollectActive(*_sceneRoot, out);
    CollectActive(*_persistentRoot, out);
    _collectedVersion = ScreenObject::treeVersion();
}

void Runtime::Rest(float seconds) {
    if (seconds > 0.0f) Time::Pass(seconds);
}

void Runtime::Frame(float dt) {
    _inFrame = true;
    Time::Advance(dt);
    const std::int64_t frame = Time::frameCount();

    Input::ApplyQueued();
    onInputStep.Emit();

    // Nothing is freed before the destroy queue runs, so the snapshots stay valid. Each step
    // takes a fresh snapshot when the one before changed the tree.
    std::vector<Component*> active = std::move(_activeBuffer);
    CollectActive(active);
    for (Component* component : active) {
        // The state is checked per component, not when the list is made, because an earlier Start
        // may have disabled or torn down a later one.
        if (!component->_started && component->_awoken && !component->_tornDown &&
            component->_bornFrame < frame && component->isActiveAndEnabled()) {
            component->RunStart();
        }
    }
    CollectActive(active);
    for (Component* component : active) {
        // A component started in the step above gets its first Update in this same frame.
        if (component->_started && component->isActiveAndEnabled()) component->RunUpdate();
    }
    CollectActive(active);
    for (Component* component : active) component->ResumeRoutines(false);

    onDraw.Emit();

    CollectActive(active);
    for (Component* component : active) component->ResumeRoutines(true);
    // Hands the list back with its contents, which the next frame reuses if the tree version is
    // the same.
    _activeBuffer = std::move(active);

    // Runs while _inFrame is still set, so a load asked for by an OnDestroy hook is stored and
    // picked up below.
    FlushDestroyQueue();
    _inFrame = false;

    if (_pendingLoad) LoadScreenNow(*_pendingLoad);
}

void Runtime::FlushDestroyQueue() {
    // OnDestroy may queue more; the loops run until both queues are empty.
    while (!_destroyComponents.empty() || !_destroyObjects.empty()) {
        // The queue is moved to a local list because hooks may append to the member while this
        // loop runs.
        auto components = std::move(_destroyComponents);
        _destroyComponents.clear();
        for (auto& handle : components) {
            Component* component = handle.get();
            if (component == nullptr) continue;
            component->Teardown();
            component->gameObject().RemoveComponent(*component);
        }
        auto objects = std::move(_destroyObjects);
        _destroyObjects.clear();
        for (auto& handle : objects) {
            ScreenObject* object = handle.get();
            // If a parent and its child are both queued and the parent goes first, the child is
            // freed with it and its handle reads as null here.
            if (object == nullptr || object->parent() == nullptr) continue;
            object->TeardownTree();
            object->parent()->DetachChild(*object).reset();
        }
    }
}

}  // namespace Quenda::Platform
