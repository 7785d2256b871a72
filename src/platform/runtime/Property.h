// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/runtime/Revision.h"

namespace Quenda::Platform {

// A control's field that says when it changes: assigning a value different from the one held
// counts a Revision of its kind; assigning the same value does nothing. It reads as the value
// it holds; a text also offers the string's reading members and its two common changes.
template <class T, Revision::Kind kind = Revision::Kind::Paint>
class Property {
public:
    Property() = default;
    // A field is initialised as its value.
    template <class U>
        requires(!std::same_as<std::remove_cvref_t<U>, Property> && std::constructible_from<T, U &&>)
    Property(U&& value) : _value(std::forward<U>(value)) {}  // NOLINT(google-explicit-constructor)
    Property(const Property&) = default;

    Property& operator=(const Property& other) { return *this = other._value; }
    // Also for a value written in braces.
    Property& operator=(const T& value) { return Assign(value); }
    template <class U>
        requires std::assignable_from<T&, U&&>
    Property& operator=(U&& value) {
        return Assign(std::forward<U>(value));
    }

    operator const T&() const { return _value; }  // NOLINT(google-explicit-constructor): reads as its value
    const T& get() const { return _value; }
    // A pointer field reaches through to what it points at.
    auto operator->() const {
        if constexpr (std::is_pointer_v<T>) return _value;
        else return &_value;
    }

    template <class U>
    friend bool operator==(const Property& property, const U& other) {
        return property._value == other;
    }
    template <class Stream>
        requires requires(Stream& stream, const T& value) { stream << value; }
    friend Stream& operator<<(Stream& stream, const Property& property) {
        stream << property._value;
        return stream;
    }

    // The text's own members, for a Property<std::string>.
    bool empty() const
        requires std::same_as<T, std::string>
    {
        return _value.empty();
    }
    std::size_t size() const
        requires std::same_as<T, std::string>
    {
        return _value.size();
    }
    const char* c_str() const
        requires std::same_as<T, std::string>
    {
        return _value.c_str();
    }
    std::size_t find(std::string_view text, std::size_t from = 0) const
        requires std::same_as<T, std::string>
    {
        return _value.find(text, from);
    }
    std::size_t rfind(std::string_view text, std::size_t from = std::string::npos) const
        requires std::same_as<T, std::string>
    {
        return _value.rfind(text, from);
    }
    std::string substr(std::size_t from, std::size_t count = std::string::npos) const
        requires std::same_as<T, std::string>
    {
        return _value.substr(from, count);
    }
    void clear()
        requires std::same_as<T, std::string>
    {
        *this = std::string();
    }
    void assign(std::size_t count, char c)
        requires std::same_as<T, std::string>
    {
        *this = std::string(count, c);
    }

private:
    template <class U>
    Property& Assign(U&& value) {
        if (_value == value) return *this;
        _value = std::forward<U>(value);
        Revision::Count(kind);
        return *this;
    }

    T _value{};
};

}  // namespace Quenda::Platform
