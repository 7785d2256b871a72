// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/db/DbValue.h"

namespace Quenda::Fuzz {

// Turns the fuzzer's bytes into stored values. Most choices stay near what the application
// writes itself, so the screens get past their first checks; the rest are what a damaged or
// foreign file may hold. A short input can still make a very long text (a unit repeated), so
// lengths far beyond the fuzzer's input size are reached.
class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    int Small(int limit) { return limit <= 0 ? 0 : Byte() % (limit + 1); }
    bool Flag() { return (Byte() & 1) != 0; }

    std::string Text();
    // NULL, an integer, a real, or a text.
    Platform::DbValue Value();
    // Usually the plain key; otherwise a key that does not fit 32 bits, a negative one, a
    // real, a text or NULL.
    Platform::DbValue Key(std::int64_t plain);
    // UTC seconds: usually in recent years, otherwise the extremes of the type.
    Platform::DbValue Instant();
    // A time, height or ratio: usually plausible, otherwise zero, negative, huge or not finite.
    Platform::DbValue Number();
    // A jump kind: a catalogue name or any text.
    Platform::DbValue Kind();

private:
    std::uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }
    std::uint64_t Word();
    std::string Literal(std::size_t length);

    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

}  // namespace Quenda::Fuzz
