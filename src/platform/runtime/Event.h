// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace Quenda::Platform {

// A multicast list of callables. Emit works on a snapshot of the listeners, so a listener may
// add or remove listeners (itself included) while it runs; the change applies to later emits.
template <class... Args>
class Event {
public:
    using Id = int;
    using Listener = std::function<void(Args...)>;

    Id Add(Listener listener) {
        const Id id = ++_nextId;
        _listeners.push_back({id, std::make_shared<Listener>(std::move(listener))});
        return id;
    }

    bool Remove(Id id) {
        for (auto it = _listeners.begin(); it != _listeners.end(); ++it) {
            if (it->id == id) {
                _listeners.erase(it);
                return true;
            }
        }
        return false;
    }

    void RemoveAll() { _listeners.clear(); }

    int listenerCount() const { return static_cast<int>(_listeners.size()); }

    void Emit(Args... args) const {
        // Most events have a listener or two, and some are raised every frame: a short list's
        // snapshot stays on the stack.
        constexpr std::size_t kOnStack = 4;
        if (_listeners.size() <= kOnStack) {
            std::array<std::shared_ptr<Listener>, kOnStack> snapshot;
            const std::size_t count = _listeners.size();
            for (std::size_t i = 0; i < count; ++i) snapshot[i] = _listeners[i].listener;
            for (std::size_t i = 0; i < count; ++i) (*snapshot[i])(args...);
            return;
        }
        const auto snapshot = _listeners;
        for (const auto& entry : snapshot) {
            (*entry.listener)(args...);
        }
    }

private:
    struct Entry {
        Id id;
        std::shared_ptr<Listener> listener;
    };

    std::vector<Entry> _listeners;
    Id _nextId = 0;
};

}  // namespace Quenda::Platform
