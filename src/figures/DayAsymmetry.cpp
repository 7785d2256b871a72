// SPDX-License-Identifier: GPL-3.0-or-later
#include "figures/DayAsymmetry.h"

#include <algorithm>
#include <map>
#include <optional>
#include <tuple>

#include "platform/locale/Locale.h"
#include "platform/locale/TimeZone.h"

namespace Quenda::Figures {

namespace {

// Gathers the best heights of one local day, which DayAsymmetry::Of fills jump by jump and then
// passes to Asymmetry::Of. A day yields an entry only if that call returns a value, so both legs
// need a positive height, while the two-leg height is optional. BilateralOf finds the two-leg kind
// to ask for, and Text joins the day with its two figures.
struct Mejores {
    std::optional<double> izquierda, derecha, bilateral;
};

void KeepBest(std::optional<double>& best, double value) {
    if (!best || value > *best) best = value;
}

}  // namespace

std::vector<DayAsymmetry> DayAsymmetry::Of(const std::vector<Models::Entrenamiento>& jumps,
                                           std::string_view bilateral) {
    // The year, month, day key makes the map iterate in date order, so the result needs no sort.
    std::map<std::tuple<int, int, int>, Mejores> days;
    for (const Models::Entrenamiento& e : jumps) {
        const std::optional<Asymmetry::Pierna> pierna = Asymmetry::PiernaOf(e.TipoSalto);
        const bool dosPiernas = e.TipoSalto == bilateral;
        // For "DROP JUMP", a "COUNTER MOVEMENT JUMP PIERNA DERECHA" is skipped because its two-leg
        // kind differs. Whatever passes is either the two-leg kind or has a pierna, which the
        // choice of slot below relies on.
        if (!dosPiernas && (!pierna || pierna->bilateral != bilateral)) continue;
        // Days are local: two jumps on either side of local midnight fall on different days even
        // if they share a UTC date.
        const Platform::DateTime local = Platform::TimeZone::ToLocal(e.Fecha);
        Mejores& mejores = days[{local.year, local.month, local.day}];
        std::optional<double>& best = dosPiernas ? mejores.bilateral
                                      : pierna->lado == Asymmetry::Lado::Izquierda ? mejores.izquierda
                                                                                    : mejores.derecha;
        KeepBest(best, e.Altura);
    }
    std::vector<DayAsymmetry> result;
    for (const auto& [day, mejores] : days) {
        if (const std::optional<Asymmetry> a = Asymmetry::Of(mejores.izquierda, mejores.derecha, mejores.bilateral)) {
            const auto [year, month, dayOfMonth] = day;
            result.push_back({Platform::DateTime(year, month, dayOfMonth, 0, 0, 0), *a});
        }
    }
    return result;
}

std::string DayAsymmetry::BilateralOf(std::string_view tipoSalto) {
    // Only these two kinds have single-leg variants in PiernaOf; a new pair must be added in both
    // places.
    for (const std::string_view kind : {"COUNTER MOVEMENT JUMP", "DROP JUMP"}) {
        if (tipoSalto == kind) return std::string(kind);
    }
    if (const std::optional<Asymmetry::Pierna> pierna = Asymmetry::PiernaOf(tipoSalto)) {
        return std::string(pierna->bilateral);
    }
    return {};
}

std::string DayAsymmetry::Text() const {
    return Platform::Locale::FormatDateTime(dia, "dd/MM/yy") + ": " + asimetria.Text() + " · " +
           asimetria.DeficitText();
}

}  // namespace Quenda::Figures
