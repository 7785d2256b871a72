// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/controls/AxisTicks.h"

#include <algorithm>
#include <cmath>

#include "platform/locale/Locale.h"

namespace Quenda::Platform {

namespace {

// Turns a value range into an axis with round ends and places values on it. Between takes its step
// from TickStep and widens both ends to multiples of it. Fraction then works from those two ends
// alone.
constexpr int kMaxTickSteps = 8;

double TickStep(double bottom, double top) {
    // Needs top above bottom, which Between checks first. For 0 to 32 the scale is 1: steps 1 and
    // 2 would need 32 and 16 intervals, 5 needs 7 and is returned.
    double scale = std::pow(10.0, std::floor(std::log10(top - bottom)) - 1.0);
    for (;;) {
        for (double factor : {1.0, 2.0, 5.0}) {
            const double step = factor * scale;
            if (std::ceil(top / step) - std::floor(bottom / step) <= kMaxTickSteps) return step;
        }
        scale *= 10.0;
    }
}

}  // namespace

AxisTicks AxisTicks::Between(double low, double high) {
    AxisTicks axis;
    if (!std::isfinite(low) || !std::isfinite(high) || !(high > low)) {
        axis.bottom = std::isfinite(low) ? low : 0.0;
        axis.top = axis.bottom;
        axis.ticks.push_back(axis.bottom);
        axis.tickTexts.push_back(Locale::FormatNumber(axis.bottom, "0.0"));
        return axis;
    }
    const double step = TickStep(low, high);
    const long first = std::lround(std::floor(low / step));
    const long last = std::lround(std::ceil(high / step));
    axis.bottom = static_cast<double>(first) * step;
    axis.top = static_cast<double>(last) * step;
    for (long i = first; i <= last; ++i) {
        // Multiplying rather than adding up the step keeps rounding errors from building up.
        const double tick = static_cast<double>(i) * step;
        axis.ticks.push_back(tick);
        axis.tickTexts.push_back(Locale::FormatNumber(tick, "0.0"));
    }
    return axis;
}

float AxisTicks::Fraction(double value) const {
    // An axis of a single tick has no length to divide by.
    if (!(top > bottom)) return value > bottom ? 1.0f : 0.0f;
    return static_cast<float>(std::clamp((value - bottom) / (top - bottom), 0.0, 1.0));
}

}  // namespace Quenda::Platform
