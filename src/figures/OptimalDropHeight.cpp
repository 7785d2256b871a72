// SPDX-License-Identifier: GPL-3.0-or-later
#include "figures/OptimalDropHeight.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "platform/locale/Locale.h"
#include "platform/locale/TimeZone.h"

namespace Quenda::Figures {

namespace {

using Points = std::map<double, OptimalDropHeight::Punto>;
using Day = std::tuple<int, int, int>;

// Each group's points (drop height → best RSI and height); `pooled` puts every day in one group.
std::map<Day, Points> Group(const std::vector<Models::Entrenamiento>& jumps,
                            const std::map<std::int64_t, float>& caidaPorCorrida, bool pooled) {
    // Only days with at least one usable jump get an entry, because the map is touched after the
    // checks below.
    std::map<Day, Points> days;
    for (const Models::Entrenamiento& e : jumps) {
        const auto caida = caidaPorCorrida.find(e.Fecha);
        // A jump needs a drop height recorded under its own Fecha and a positive contact time. The
        // negated comparison also drops NaN, and the division below never sees zero.
        if (caida == caidaPorCorrida.end() || !(e.TiempoContacto > 0.0f)) continue;
        // Height goes from centimetres to metres first: 30 cm with 0.2 s of contact gives 0.30 /
        // 0.2 = 1.5.
        const double rsi = (static_cast<double>(e.Altura) / 100.0) / static_cast<double>(e.TiempoContacto);
        const Platform::DateTime local = Platform::TimeZone::ToLocal(e.Fecha);
        const double cm = caida->second;
        // Pooling uses the one key Day{}, so jumps of all dates meet in the same group.
        auto& points = days[pooled ? Day{} : Day{local.year, local.month, local.day}];
        auto [point, added] = points.try_emplace(cm, OptimalDropHeight::Punto{cm, rsi, e.Altura});
        // The two bests are kept apart and may come from different jumps: RSI 1.5 at 30 cm and RSI
        // 1.4 at 35 cm from the same drop leave 1.5 and 35.
        if (!added) {
            point->second.mejorRsi = std::max(point->second.mejorRsi, rsi);
            point->second.mejorAlturaCm = std::max(point->second.mejorAlturaCm, static_cast<double>(e.Altura));
        }
    }
    return days;
}

OptimalDropHeight FromPoints(const Points& points) {
    OptimalDropHeight d;
    // Starts below any RSI from a height of zero or more, so the first such point is taken.
    double best = -1.0;
    for (const auto& [cm, point] : points) {
        d.puntos.push_back(point);
        // Points come in ascending drop height and the comparison is strict, so on equal RSI the
        // lowest drop wins.
        if (point.mejorRsi > best) {
            best = point.mejorRsi;
            d.optimaCm = cm;
        }
    }
    return d;
}

}  // namespace

std::vector<OptimalDropHeight> OptimalDropHeight::Of(const std::vector<Models::Entrenamiento>& jumps,
                                                     const std::map<std::int64_t, float>& caidaPorCorrida) {
    std::vector<OptimalDropHeight> result;
    for (const auto& [day, points] : Group(jumps, caidaPorCorrida, false)) {
        // A single drop height offers nothing to compare, so that day is left out.
        if (points.size() < 2) continue;
        OptimalDropHeight d = FromPoints(points);
        const auto [year, month, dayOfMonth] = day;
        d.dia = Platform::DateTime(year, month, dayOfMonth);
        result.push_back(std::move(d));
    }
    return result;
}

std::optional<OptimalDropHeight> OptimalDropHeight::Pooled(const std::vector<Models::Entrenamiento>& jumps,
                                                           const std::map<std::int64_t, float>& caidaPorCorrida) {
    const std::map<Day, Points> all = Group(jumps, caidaPorCorrida, true);
    // Pooled grouping makes at most one entry, so begin() is the whole set. The emptiness test
    // must come first, as begin() cannot be dereferenced on an empty map.
    if (all.empty() || all.begin()->second.size() < 2) return std::nullopt;
    // No single day applies to pooled jumps, so dia keeps its default here; Of sets it for each
    // day.
    return FromPoints(all.begin()->second);
}

std::string OptimalDropHeight::Text() const {
    using Platform::Locale;
    std::string text = Locale::FormatDateTime(dia, "dd/MM/yy") + ":";
    for (std::size_t i = 0; i < puntos.size(); ++i) {
        // The first point follows the date's colon after a space, and later ones are parted by ";
        // ".
        text += (i == 0 ? " " : "; ") + Locale::FormatNumber(puntos[i].caidaCm, "G") + " cm RSI " +
                Locale::FormatNumber(puntos[i].mejorRsi, "0.00") + " · " +
                Locale::FormatNumber(puntos[i].mejorAlturaCm, "0.00") + " cm";
    }
    return text + " — altura óptima de caída " + Locale::FormatNumber(optimaCm, "G") + " cm";
}

}  // namespace Quenda::Figures
