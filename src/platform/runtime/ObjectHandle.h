// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <stdexcept>

namespace Quenda::Platform {

// A non-owning reference that knows when its target is gone. T is ScreenObject or a component
// type; both hand out a lifetime token that expires when they are freed.
template <class T>
class ObjectHandle {
public:
    ObjectHandle() = default;
    ObjectHandle(T& target) : _target(&target), _token(target.lifetimeToken()) {}
    ObjectHandle(T* target) {
        if (target != nullptr) {
            _target = target;
            _token = target->lifetimeToken();
        }
    }

    T* get() const { return _token.expired() ? nullptr : _target; }
    explicit operator bool() const { return get() != nullptr; }

    // Dereferencing a handle whose target is gone is a programming error.
    T& operator*() const { return *checked(); }
    T* operator->() const { return checked(); }

    void reset() {
        _target = nullptr;
        _token.reset();
    }

private:
    T* checked() const {
        T* target = get();
        if (target == nullptr) {
            throw std::logic_error("ObjectHandle: the referenced object no longer exists");
        }
        return target;
    }

    T* _target = nullptr;
    std::weak_ptr<const void> _token;
};

}  // namespace Quenda::Platform
