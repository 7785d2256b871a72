// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/runtime/Time.h"

namespace Quenda::Platform {

namespace {
float g_deltaTime = 0.0f;
// Accumulated in double so that long sessions do not lose the small frame steps.
double g_time = 0.0;
std::int64_t g_frameCount = 0;
}  // namespace

float Time::deltaTime() { return g_deltaTime; }
float Time::time() { return static_cast<float>(g_time); }
double Time::timeAsDouble() { return g_time; }
std::int64_t Time::frameCount() { return g_frameCount; }

void Time::Advance(float dt) {
    g_deltaTime = dt;
    g_time += dt;
    ++g_frameCount;
}

void Time::Pass(float seconds) { g_time += seconds; }

void Time::Reset() {
    g_deltaTime = 0.0f;
    g_time = 0.0;
    g_frameCount = 0;
}

}  // namespace Quenda::Platform
