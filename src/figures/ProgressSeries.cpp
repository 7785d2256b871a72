// SPDX-License-Identifier: GPL-3.0-or-later
#include "figures/ProgressSeries.h"

#include <algorithm>
#include <limits>
#include <map>
#include <utility>

namespace Quenda::Figures {

using Platform::DateTime;

// Groups jumps by calendar day and summarises each day. The height version and the one for other
// figures share one path, which leaves _days in date order; the change methods rely on that order
// to take the first and last day from the two ends. ByDay spreads the same days over a calendar
// range for charts.
ProgressSeries ProgressSeries::Of(const std::vector<Models::Entrenamiento>& jumps) {
    return Of(jumps, [](const Models::Entrenamiento& e) { return std::optional<double>(e.Altura); });
}

ProgressSeries ProgressSeries::Of(const std::vector<Models::Entrenamiento>& jumps, const Figure& figure) {
    std::map<DateTime, Day> byDay;
    for (const Models::Entrenamiento& e : jumps) {
        const std::optional<double> value = figure(e);
        if (!value) continue;
        // The entry is created only once a value exists, so a day without figures never appears.
        // The map also sorts by date, whatever order the jumps come in.
        Day& day = byDay[DayRange::DayOf(e.Fecha)];
        // The first value replaces the default 0.0; otherwise a day of negative figures would
        // report 0 as its best.
        day.best = day.count == 0 ? *value : std::max(day.best, *value);
        // Holds the running sum until the loop below divides it: 30, 32 and 34 add up to 96, and
        // 96 / 3 = 32.
        day.mean += *value;
        day.values.push_back(*value);
        ++day.count;
    }
    ProgressSeries series;
    for (auto& [date, day] : byDay) {
        day.day = date;
        day.mean /= static_cast<double>(day.count);
        series._days.push_back(std::move(day));
    }
    return series;
}

std::vector<std::vector<double>> ProgressSeries::TrialsPerDay() const {
    std::vector<std::vector<double>> trials;
    trials.reserve(_days.size());
    for (const Day& day : _days) trials.push_back(day.values);
    return trials;
}

std::optional<ProgressSeries::Change> ProgressSeries::ChangeOf(double first, double last) {
    const double cm = last - first;
    // From 30 to 33 the change is 3 and the percentage 3 · 100 / 30 = 10.
    const double percent = first != 0.0 ? cm * 100.0 / first : std::numeric_limits<double>::quiet_NaN();
    return Change{cm, percent};
}

std::optional<ProgressSeries::Change> ProgressSeries::BestChange() const {
    if (_days.size() < 2) return std::nullopt;
    return ChangeOf(_days.front().best, _days.back().best);
}

std::optional<ProgressSeries::Change> ProgressSeries::MeanChange() const {
    if (_days.size() < 2) return std::nullopt;
    return ChangeOf(_days.front().mean, _days.back().mean);
}

std::vector<std::optional<double>> ProgressSeries::BestByDay(const DayRange& range) const { return ByDay(range, true); }

std::vector<std::optional<double>> ProgressSeries::MeanByDay(const DayRange& range) const { return ByDay(range, false); }

std::vector<std::optional<double>> ProgressSeries::ByDay(const DayRange& range, bool best) const {
    std::vector<std::optional<double>> slots;
    if (!range.Valid()) return slots;
    const std::int64_t first = range.first.Date().DaysSinceEpoch();
    const std::int64_t last = range.last.Date().DaysSinceEpoch();
    // Both ends of the range count, hence the + 1: days 100 to 102 need three slots.
    slots.resize(static_cast<std::size_t>(last - first + 1));
    for (const Day& day : _days) {
        const std::int64_t index = day.day.DaysSinceEpoch() - first;
        // The series may reach beyond the range; such days have no slot and would index outside
        // the vector.
        if (index < 0 || index > last - first) continue;
        slots[static_cast<std::size_t>(index)] = best ? day.best : day.mean;
    }
    return slots;
}

}  // namespace Quenda::Figures
