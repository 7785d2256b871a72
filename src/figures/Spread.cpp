// SPDX-License-Identifier: GPL-3.0-or-later
#include "figures/Spread.h"

#include <cmath>

namespace Quenda::Figures {

Spread Spread::Of(const std::vector<Sample>& samples, bool higherIsBetter) {
    Spread spread;
    spread.count = static_cast<int>(samples.size());
    // An empty set returns with count 0 and the other figures at their NaN defaults, before
    // front() is called on it.
    if (samples.empty()) return spread;

    double sum = 0.0;
    // Pointers to whole samples keep each value together with its fecha. Both start at the first
    // sample and move only on a strict improvement or worsening, so a tie stays with the earlier
    // one.
    const Sample* best = &samples.front();
    const Sample* worst = &samples.front();
    for (const Sample& sample : samples) {
        sum += sample.value;
        const bool better = higherIsBetter ? sample.value > best->value : sample.value < best->value;
        const bool worse = higherIsBetter ? sample.value < worst->value : sample.value > worst->value;
        if (better) best = &sample;
        if (worse) worst = &sample;
    }
    const double n = static_cast<double>(samples.size());
    spread.mean = sum / n;
    spread.best = best->value;
    spread.bestFecha = best->fecha;
    spread.worst = worst->value;
    spread.worstFecha = worst->fecha;
    if (samples.size() >= 2) {
        // Two passes: the deviations from the mean, not the sum of squares, so close values
        // do not cancel out.
        double squares = 0.0;
        for (const Sample& sample : samples) squares += (sample.value - spread.mean) * (sample.value - spread.mean);
        // Dividing by n - 1 gives the sample deviation: 30, 32 and 34 have mean 32 and squares 4 +
        // 0 + 4, so sd = sqrt(8 / 2) = 2 and cv = 2 / 32 · 100 = 6.25.
        spread.sd = std::sqrt(squares / (n - 1.0));
        // The absolute value keeps cv from turning negative with a negative mean.
        if (spread.mean != 0.0) spread.cv = spread.sd / std::fabs(spread.mean) * 100.0;
    }
    return spread;
}

}  // namespace Quenda::Figures
