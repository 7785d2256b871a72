// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

#include "records/Entrenamiento.h"
#include "records/TestResult.h"

namespace Quenda::Figures {

// The nine-jump batteries of an athlete, one entry per saved battery, with its block bests and
// indices.
class BatteryHistory {
public:
    static constexpr int JumpsPerBattery = 9;

    struct Battery {
        std::int64_t fecha = 0;
        int jumps = 0;
        Models::TestResult result;
        bool complete() const { return jumps == JumpsPerBattery; }
    };

    // Battery jumps ordered by Fecha, then by their position in the battery (as the queries
    // give them); the jumps sharing a Fecha are one battery.
    static std::vector<Battery> Of(const std::vector<Models::Entrenamiento>& testJumps);
    // The last complete battery, or null.
    static const Battery* LatestComplete(const std::vector<Battery>& batteries);
};

}  // namespace Quenda::Figures
