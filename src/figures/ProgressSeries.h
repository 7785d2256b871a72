// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "figures/DayRange.h"
#include "platform/locale/DateTime.h"
#include "records/Entrenamiento.h"

namespace Quenda::Figures {

// An athlete's figure per testing day (the height, or another figure of each jump such as its
// power estimate): the best and the mean of the day's jumps, and the change from the first
// testing day to the last.
class ProgressSeries {
public:
    struct Day {
        Platform::DateTime day;  // local, 00:00
        int count = 0;
        double best = 0.0;
        double mean = 0.0;
        std::vector<double> values;  // the day's figures, in the jumps' order
    };
    struct Change {
        double cm;       // last minus first, in the figure's unit
        double percent;  // of the first; NaN when the first is zero
    };

    // Jumps in any order; a testing day is a local calendar day with at least one jump.
    static ProgressSeries Of(const std::vector<Models::Entrenamiento>& jumps);
    // The figure of each jump; a jump it gives none for is left out, and so is a day left
    // without any.
    using Figure = std::function<std::optional<double>(const Models::Entrenamiento&)>;
    static ProgressSeries Of(const std::vector<Models::Entrenamiento>& jumps, const Figure& figure);
    // The values of each testing day, in date order: the trials the typical error rests on.
    std::vector<std::vector<double>> TrialsPerDay() const;

    const std::vector<Day>& days() const { return _days; }
    // None with fewer than two testing days.
    std::optional<Change> BestChange() const;
    std::optional<Change> MeanChange() const;

    // One slot per calendar day of the range, in order: the day's value, or none where the
    // athlete did not jump, so a chart leaves a gap there instead of a zero.
    std::vector<std::optional<double>> BestByDay(const DayRange& range) const;
    std::vector<std::optional<double>> MeanByDay(const DayRange& range) const;

private:
    static std::optional<Change> ChangeOf(double first, double last);
    std::vector<std::optional<double>> ByDay(const DayRange& range, bool best) const;

    std::vector<Day> _days;
};

}  // namespace Quenda::Figures
