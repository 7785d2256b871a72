// SPDX-License-Identifier: GPL-3.0-or-later
#include "figures/RealChange.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace Quenda::Figures {

namespace {

// A day's best trials, highest first; empty when fewer than two.
std::vector<double> Best(std::vector<double> trials) {
    // Must come before the sort: NaN has no place in an ordering, and std::sort needs a consistent
    // one.
    std::erase_if(trials, [](double value) { return !std::isfinite(value); });
    std::sort(trials.begin(), trials.end(), std::greater<>());
    if (trials.size() > RealChange::MejoresPorDia) trials.resize(RealChange::MejoresPorDia);
    // A single trial has no spread to measure, so the day is emptied and callers skip it.
    if (trials.size() < 2) trials.clear();
    return trials;
}

}  // namespace

// Trials 34, 32, 30, 20 keep the best three: mean 32, squares 8, freedom 2. A second day of 33 and
// 31 adds squares 2 and freedom 1, giving sqrt(10 / 3), about 1.83.
std::optional<double> RealChange::TypicalError(const std::vector<std::vector<double>>& trialsPerDay) {
    double squares = 0.0;
    std::size_t freedom = 0;
    for (const std::vector<double>& day : trialsPerDay) {
        const std::vector<double> best = Best(day);
        if (best.empty()) continue;
        double mean = 0.0;
        for (const double value : best) mean += value;
        mean /= static_cast<double>(best.size());
        for (const double value : best) squares += (value - mean) * (value - mean);
        // Each day is measured against its own mean, which costs one degree of freedom and keeps
        // progress between days out of the error.
        freedom += best.size() - 1;
    }
    if (freedom == 0) return std::nullopt;
    return std::sqrt(squares / static_cast<double>(freedom));
}

std::size_t RealChange::TypicalErrorDays(const std::vector<std::vector<double>>& trialsPerDay) {
    // Uses the same selection as TypicalError, so both agree on which days count.
    return static_cast<std::size_t>(
        std::count_if(trialsPerDay.begin(), trialsPerDay.end(), [](const auto& day) { return !Best(day).empty(); }));
}

std::optional<double> RealChange::SmallestWorthwhile(const std::vector<double>& perAthlete) {
    std::vector<double> values;
    for (const double value : perAthlete) {
        if (std::isfinite(value)) values.push_back(value);
    }
    // The divisor below is the count minus one, which would be zero for a single athlete.
    if (values.size() < 2) return std::nullopt;
    double mean = 0.0;
    for (const double value : values) mean += value;
    mean /= static_cast<double>(values.size());
    double squares = 0.0;
    for (const double value : values) squares += (value - mean) * (value - mean);
    // For 30, 34 and 38 the SD is sqrt(32 / 2) = 4, so the result is 0.8.
    return 0.2 * std::sqrt(squares / static_cast<double>(values.size() - 1));
}

bool RealChange::IsReal(double change, std::optional<double> typicalError, std::optional<double> smallestWorthwhile) {
    if (!typicalError || !smallestWorthwhile || !std::isfinite(change)) return false;
    const double size = std::fabs(change);
    // The sign is dropped, so a loss can be as real as a gain. With 1.8 and 0.8 as limits, -2.5 is
    // real, while exactly 1.8 is not.
    return size > *typicalError && size > *smallestWorthwhile;
}

}  // namespace Quenda::Figures
