// SPDX-License-Identifier: GPL-3.0-or-later
#include "figures/ProgressSeries.h"

#include <algorithm>
#include <limits>
#include <map>

namespace Quenda::Figures {

using Platform::DateTime;

ProgressSeries ProgressSeries::Of(const std::vector<Models::Entrenamiento>& jumps) {
    struct Sum {
        int count = 0;
        double total = 0.0;
        double best = 0.0;
    };
    std::map<DateTime, Sum> byDay;
    for (const Models::Entrenamiento& e : jumps) {
        Sum& sum = byDay[DayRange::DayOf(e.Fecha)];
        const double altura = static_cast<double>(e.Altura);
        sum.best = sum.count == 0 ? altura : std::max(sum.best, altura);
        sum.total += altura;
        ++sum.count;
    }
    ProgressSeries series;
    for (const auto& [day, sum] : byDay) {
        series._days.push_back({day, sum.count, sum.best, sum.total / static_cast<double>(sum.count)});
    }
    return series;
}

std::optional<ProgressSeries::Change> ProgressSeries::ChangeOf(double first, double last) {
    const double cm = last - first;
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
    slots.resize(static_cast<std::size_t>(last - first + 1));
    for (const Day& day : _days) {
        const std::int64_t index = day.day.DaysSinceEpoch() - first;
        if (index < 0 || index > last - first) continue;
        slots[static_cast<std::size_t>(index)] = best ? day.best : day.mean;
    }
    return slots;
}

}  // namespace Quenda::Figures
