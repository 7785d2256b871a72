// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace Quenda {

// An action for Timer together with the identity of its method. The key depends on the code
// that runs, never on the object it runs on: every action made from one lambda expression, or
// from one member function (Method<&T::F>), shares a key.
class TimerAction {
public:
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, TimerAction> &&
                                                std::is_invocable_v<F&>>>
    TimerAction(F action) : _key(KeyOf(typeid(F))), _run(std::move(action)) {}

    TimerAction(void (*function)()) : _key(Fold(std::hash<void (*)()>{}(function))), _run(function) {}

    template <auto Method, class T>
    static TimerAction Bind(T& object) {
        return TimerAction(KeyOf(typeid(std::integral_constant<decltype(Method), Method>)),
                           [&object] { (object.*Method)(); });
    }

    std::int32_t key() const { return _key; }
    void operator()() const { _run(); }

private:
    TimerAction(std::int32_t key, std::function<void()> run) : _key(key), _run(std::move(run)) {}

    static std::int32_t Fold(std::size_t hash) {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(hash ^ (hash >> 32)));
    }
    static std::int32_t KeyOf(const std::type_info& type) { return Fold(type.hash_code()); }

    std::int32_t _key;
    std::function<void()> _run;
};

}  // namespace Quenda
