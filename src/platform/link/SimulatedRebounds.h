// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace Quenda::Platform {

// How the simulated mat answers drop-jump arm commands: one jump each after one to three
// seconds, or, while on, an athlete rebounding without a pause (a repeated-jump test), each
// line coming its contact and flight after the one before.
struct SimulatedRebounds {
    bool on = false;
    // Per cent of the first flight lost at each rebound after it: the athlete tires.
    float tirePercent = 0.3f;
    // This rebound (from 1) comes with a flight no jump can have; 0 for none.
    int impossible = 0;
};

} // namespace Quenda::Platform
