// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/runtime/ScreenObject.h"

#include <algorithm>
#include <stdexcept>

#include "platform/runtime/Component.h"
#include "platform/runtime/Revision.h"
#include "platform/runtime/Runtime.h"

namespace Quenda::Platform {

// Implements the tree of named objects that Runtime steps through. Each object owns its children
// and components, while the link to the parent is a plain pointer kept in step by AddChild,
// DetachChild and SetParent. Changes to the structure or the active flag end up here: the raised
// version makes Runtime gather its component list again, and the layout count tells whoever shows
// the tree. Attached components are passed to Runtime, which decides when they wake.
void ScreenObject::TreeChanged() {
    ++_treeVersion;
    Revision::Count(Revision::Kind::Layout);
}

ScreenObject::ScreenObject(std::string name) : _name(std::move(name)) { TreeChanged(); }

void ScreenObject::SetName(std::string name) {
    if (name == _name) return;
    _name = std::move(name);
    // A name affects no component list, so only the layout count goes up and the tree version
    // stays.
    Revision::Count(Revision::Kind::Layout);
}

ScreenObject::~ScreenObject() {
    // Every hook of the subtree runs while the whole subtree still exists.
    TeardownTree();
    // Makes Runtime rebuild its list of components, which may hold pointers into this object.
    TreeChanged();
}

bool ScreenObject::activeInHierarchy() const {
    for (const ScreenObject* object = this; object != nullptr; object = object->_parent) {
        if (!object->_activeSelf) return false;
    }
    return true;
}

// Changes only this object's own flag; descendants keep theirs. Their components are still
// refreshed, since their effective state depends on every ancestor.
void ScreenObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    TreeChanged();
    RefreshEnabledTree();
}

ScreenObject& ScreenObject::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        throw std::out_of_range("ScreenObject::GetChild: index " + std::to_string(index) +
                                " outside 0.." + std::to_string(childCount()) + " of " + _name);
    }
    return *_children[static_cast<std::size_t>(index)];
}

int ScreenObject::GetSiblingIndex() const {
    if (_parent == nullptr) return 0;
    const auto& siblings = _parent->_children;
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) return static_cast<int>(i);
    }
    return 0;
}

void ScreenObject::SetSiblingIndex(int index) {
    if (_parent == nullptr) return;
    auto& siblings = _parent->_children;
    const int count = static_cast<int>(siblings.size());
    // The object is among its siblings, so count is at least 1 and the clamp range is valid.
    const int target = std::clamp(index, 0, count - 1);
    // Rows appended to long lists ask for the place they already have; skip the search.
    if (target == count - 1 && siblings.back().get() == this) return;
    const int current = GetSiblingIndex();
    if (target == current) return;
    auto self = std::move(siblings[static_cast<std::size_t>(current)]);
    siblings.erase(siblings.begin() + current);
    // The target is the final position and needs no shift after the erase: moving A to 2 in A B C
    // D leaves B C D, then gives B C A D.
    siblings.insert(siblings.begin() + target, std::move(self));
    TreeChanged();
}

// Moves the object to the end of the new parent's children; with the same parent it just becomes
// the last sibling. Both checks that throw come before anything is detached, so a refused move
// leaves the tree as it was.
void ScreenObject::SetParent(ScreenObject& newParent) {
    if (&newParent == _parent) {
        SetSiblingIndex(_parent->childCount() - 1);
        return;
    }
    for (const ScreenObject* up = &newParent; up != nullptr; up = up->_parent) {
        if (up == this) throw std::logic_error("ScreenObject::SetParent: cycle through " + _name);
    }
    std::unique_ptr<ScreenObject> self;
    if (_parent != nullptr) {
        self = _parent->DetachChild(*this);
    } else {
        throw std::logic_error("ScreenObject::SetParent: a root object cannot be moved");
    }
    self->_parent = &newParent;
    newParent._children.push_back(std::move(self));
    TreeChanged();
    // The new ancestors may differ in their active flags, so the components of the moved subtree
    // are refreshed.
    RefreshEnabledTree();
}

ScreenObject& ScreenObject::AddChild(std::string name) {
    auto child = std::make_unique<ScreenObject>(std::move(name));
    child->_parent = this;
    ScreenObject& ref = *child;
    _children.push_back(std::move(child));
    TreeChanged();
    return ref;
}

// The builder is kept so that Instantiate can run it again. If no outer build scope is open, the
// new components are woken before the caller receives the child.
ScreenObject& ScreenObject::AddChild(std::string name, Builder builder) {
    ScreenObject& child = AddChild(std::move(name));
    child._builder = std::move(builder);
    Runtime::BuildScope scope(Runtime::Instance());
    child._builder(child);
    return child;
}

std::vector<Component*> ScreenObject::GetComponents() const {
    std::vector<Component*> out;
    out.reserve(_components.size());
    for (const auto& component : _components) out.push_back(component.get());
    return out;
}

// Walks down one name at a time: "Panel/Title" looks for Panel among the children, then Title
// below it. Empty parts are skipped, so "a//b" equals "a/b", and an empty path gives this object.
// Among siblings with the same name the first wins, and inactive ones count too.
ScreenObject* ScreenObject::Find(std::string_view path) const {
    const ScreenObject* current = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;
        const ScreenObject* next = nullptr;
        for (const auto& child : current->_children) {
            if (child->_name == part) {
                next = child.get();
                break;
            }
        }
        if (next == nullptr) return nullptr;
        current = next;
    }
    return const_cast<ScreenObject*>(current);
}

void ScreenObject::AttachComponent(std::unique_ptr<Component> component) {
    // The owner must be set before ComponentAttached, which may wake the component at once.
    component->_owner = this;
    Component& ref = *component;
    _components.push_back(std::move(component));
    TreeChanged();
    Runtime::Instance().ComponentAttached(ref);
}

// Passes ownership to the caller, so dropping the result frees the subtree. Returns null if the
// object is not a direct child.
std::unique_ptr<ScreenObject> ScreenObject::DetachChild(ScreenObject& child) {
    for (auto it = _children.begin(); it != _children.end(); ++it) {
        if (it->get() == &child) {
            auto owned = std::move(*it);
            _children.erase(it);
            TreeChanged();
            owned->_parent = nullptr;
            return owned;
        }
    }
    return nullptr;
}

void ScreenObject::RemoveComponent(Component& component) {
    // Declared outside the loop so that the component is freed on return, once it is out of the
    // list and the change is counted.
    std::unique_ptr<Component> owned;
    for (auto it = _components.begin(); it != _components.end(); ++it) {
        if (it->get() == &component) {
            owned = std::move(*it);
            _components.erase(it);
            TreeChanged();
            break;
        }
    }
}

void ScreenObject::RefreshEnabledTree() {
    // Index loops: a hook may add components or children while we walk.
    for (std::size_t i = 0; i < _components.size(); ++i) _components[i]->RefreshEnabled();
    for (std::size_t i = 0; i < _children.size(); ++i) _children[i]->RefreshEnabledTree();
}

// Runs the teardown hooks, an object's own components before its children, and frees nothing. The
// index loops tolerate hooks that append to these lists.
void ScreenObject::TeardownTree() {
    for (std::size_t i = 0; i < _components.size(); ++i) _components[i]->Teardown();
    for (std::size_t i = 0; i < _children.size(); ++i) _children[i]->TeardownTree();
}

}  // namespace Quenda::Platform
