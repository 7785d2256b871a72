// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <limits>
#include <vector>

namespace Quenda::Figures {

// How one figure spreads over a set of jumps: mean, sample standard deviation, coefficient of
// variation and the best and worst values with the Fecha of the jump that gave them. A figure
// that is not defined for the set (the mean of nothing, the deviation of fewer than two values,
// the variation of a zero mean) is NaN, which the texts show as "-".
class Spread {
public:
    static constexpr double Undefined = std::numeric_limits<double>::quiet_NaN();

    struct Sample {
        double value;
        std::int64_t fecha;
    };

    // higherIsBetter: the best value is the highest (heights, flight times); otherwise the
    // lowest (contact times). The first of equal values counts.
    static Spread Of(const std::vector<Sample>& samples, bool higherIsBetter = true);

    int count = 0;
    double mean = Undefined;
    double sd = Undefined;
    double cv = Undefined;  // per cent of the mean
    double best = Undefined;
    double worst = Undefined;
    std::int64_t bestFecha = 0;
    std::int64_t worstFecha = 0;
};

}  // namespace Quenda::Figures
