// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace Quenda::Platform {

// The frame clock. The runtime advances it at the start of every frame.
class Time {
public:
    static float deltaTime();
    static float time();
    static double timeAsDouble();
    static std::int64_t frameCount();

private:
    friend class Runtime;
    static void Advance(float dt);
    static void Pass(float seconds);
    static void Reset();
};

}  // namespace Quenda::Platform
