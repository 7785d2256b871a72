#pragma once

#include <cstdint>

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
};

}  // namespace Quenda::Platform
