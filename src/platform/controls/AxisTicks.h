// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace Quenda::Platform {

// A value axis with round ticks: its ends widened to the nearest tick outside [low, high], the
// ticks at a step of 1, 2 or 5 times a power of ten (at most eight steps) and their texts with
// one decimal in the locale's format ("32,0").
struct AxisTicks {
    double bottom = 0.0;
    double top = 0.0;
    std::vector<double> ticks;
    std::vector<std::string> tickTexts;

    static AxisTicks Between(double low, double high);
    // Where value stands between bottom (0) and top (1), clamped.
    float Fraction(double value) const;
};

}  // namespace Quenda::Platform
