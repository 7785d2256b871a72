// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Quenda::Platform {

class Component;

// A node of a screen: a name, an own active flag, ordered children (owned) and components
// (owned). An object made with a builder is a template: Runtime::Instantiate runs the same
// builder again to make a copy whose references point into the copy.
class ScreenObject {
public:
    using Builder = std::function<void(ScreenObject&)>;

    explicit ScreenObject(std::string name);
    ScreenObject(const ScreenObject&) = delete;
    ScreenObject& operator=(const ScreenObject&) = delete;
    ~ScreenObject();

    const std::string& name() const { return _name; }
    // A panel's row of buttons is known by its name, so a new name is a layout change.
    void SetName(std::string name);

    void SetActive(bool active);
    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const;

    ScreenObject* parent() const { return _parent; }
    int childCount() const { return static_cast<int>(_children.size()); }
    ScreenObject& GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    // Moves this object to be the last child of newParent.
    void SetParent(ScreenObject& newParent);

    ScreenObject& AddChild(std::string name);
    // Adds a child made by builder, which becomes the child's template builder.
    ScreenObject& AddChild(std::string name, Builder builder);

    const Builder& builder() const { return _builder; }
    bool hasBuilder() const { return static_cast<bool>(_builder); }

    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    // This object's and its descendants' components of type T, in tree order.
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    std::vector<Component*> GetComponents() const;

    // Looks a descendant up by a path of names separated by '/', e.g. "Panel/Botones/Aceptar".
    ScreenObject* Find(std::string_view path) const;

    bool isDestroyQueued() const { return _destroyQueued; }
    std::weak_ptr<const void> lifetimeToken() const { return _lifetime; }

    // Changes whenever any object anywhere is created, destroyed, moved, shown or hidden, or
    // gains or loses a component, so the runtime can keep its list of active components
    // between frames in which nothing changed. Each such change also counts as a layout
    // Revision.
    static std::uint64_t treeVersion() { return _treeVersion; }

private:
    friend class Runtime;

    static void TreeChanged();

    void AttachComponent(std::unique_ptr<Component> component);
    std::unique_ptr<ScreenObject> DetachChild(ScreenObject& child);
    void RemoveComponent(Component& component);
    void RefreshEnabledTree();
    void TeardownTree();
    template <class T>
    void Collect(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

    std::string _name;
    ScreenObject* _parent = nullptr;
    std::vector<std::unique_ptr<ScreenObject>> _children;
    std::vector<std::unique_ptr<Component>> _components;
    Builder _builder;
    std::shared_ptr<int> _lifetime = std::make_shared<int>(0);
    bool _activeSelf = true;
    bool _destroyQueued = false;

    static inline std::uint64_t _treeVersion = 0;
};

template <class T, class... Args>
T& ScreenObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    AttachComponent(std::move(component));
    return ref;
}

template <class T>
T* ScreenObject::GetComponent() const {
    for (const auto& component : _components) {
        if (auto* typed = dynamic_cast<T*>(component.get())) return typed;
    }
    return nullptr;
}

template <class T>
void ScreenObject::Collect(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (const auto& component : _components) {
        if (auto* typed = dynamic_cast<T*>(component.get())) {
            out.push_back(typed);
            if (firstOnly) return;
        }
    }
    for (const auto& child : _children) {
        if (firstOnly && !out.empty()) return;
        child->Collect(out, includeInactive, firstOnly);
    }
}

template <class T>
T* ScreenObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> found;
    Collect(found, includeInactive, true);
    return found.empty() ? nullptr : found.front();
}

template <class T>
std::vector<T*> ScreenObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    Collect(found, includeInactive, false);
    return found;
}

}  // namespace Quenda::Platform

#include "platform/runtime/Component.h"
