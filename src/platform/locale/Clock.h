// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace Quenda::Platform {

// The current UTC instant: the system clock by default, or a fixed clock (for tests and the
// application's --clock option) that stays put unless advanced.
class Clock {
public:
    static int64_t NowUtcMillis();
    static int64_t NowUtcSeconds();  // whole seconds, rounded toward minus infinity
    static void SetFixed(int64_t utcMillis);
    // Moves a fixed clock forward (or back, for negative millis); no effect on the system clock.
    static void Advance(int64_t millis);
    static void UseSystem();

    // "2025-03-05T10:30:00Z" as UTC milliseconds: a real calendar date, the seconds (with any
    // fraction) and the final "Z" or "+00:00" optional. Anything else, 2025-02-31 included,
    // gives nullopt.
    static std::optional<int64_t> ParseUtc(std::string_view text);
};

}  // namespace Quenda::Platform
