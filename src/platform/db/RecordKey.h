// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <limits>

namespace Quenda::Platform {

// Keys and references to keys are 64-bit integers, as SQLite stores them. A stored key that
// is not an integer (text, a real number) is never converted to one: it reads as Invalid, and
// nothing is looked up, matched or deleted by it.
struct RecordKey {
    static constexpr std::int64_t Invalid = std::numeric_limits<std::int64_t>::min();

    static constexpr bool IsValid(std::int64_t key) { return key != Invalid; }
};

}  // namespace Quenda::Platform
