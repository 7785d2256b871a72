// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <vector>

namespace Quenda::Figures {

// Whether a change of a figure over time is beyond the test's noise (see docs/FIGURES.md): the
// typical error from the athlete's own repeated trials and the smallest worthwhile change from the
// group.
class RealChange {
public:
    RealChange() = delete;

    // How many of a day's best trials the typical error rests on.
    static constexpr std::size_t MejoresPorDia = 3;

    // The within-athlete SD pooled over the days: each day's best trials (up to MejoresPorDia),
    // days with at least two of them. None with no such day.
    static std::optional<double> TypicalError(const std::vector<std::vector<double>>& trialsPerDay);
    // How many days the typical error rests on.
    static std::size_t TypicalErrorDays(const std::vector<std::vector<double>>& trialsPerDay);
    // 0.2 × the sample SD of one value per athlete; none with fewer than two athletes.
    static std::optional<double> SmallestWorthwhile(const std::vector<double>& perAthlete);
    // A change is real when its size exceeds both; never without both.
    static bool IsReal(double change, std::optional<double> typicalError, std::optional<double> smallestWorthwhile);
};

}  // namespace Quenda::Figures
