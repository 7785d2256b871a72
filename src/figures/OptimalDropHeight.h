// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/locale/DateTime.h"
#include "records/Entrenamiento.h"

namespace Quenda::Figures {

// One testing day of drop jumps at several drop heights: for each height the best RSI and the
// best jump height, and the drop height that gave the best RSI ("altura óptima de caída").
struct OptimalDropHeight {
    struct Punto {
        double caidaCm;
        double mejorRsi;
        double mejorAlturaCm;
    };

    Platform::DateTime dia;       // the local date, at midnight
    std::vector<Punto> puntos;    // by drop height, lowest first
    double optimaCm = 0;          // the first height with the best RSI

    // caidaPorCorrida: each run's stored drop height by its Fecha; jumps of runs without one, and
    // jumps without a contact time, are left out. Only days with at least two drop heights, in
    // date order.
    static std::vector<OptimalDropHeight> Of(const std::vector<Models::Entrenamiento>& jumps,
                                             const std::map<std::int64_t, float>& caidaPorCorrida);
    // The same over all the jumps together, whatever their day (`dia` left at its default):
    // for each height its best RSI and height over the days. None with fewer than two heights.
    static std::optional<OptimalDropHeight> Pooled(const std::vector<Models::Entrenamiento>& jumps,
                                                   const std::map<std::int64_t, float>& caidaPorCorrida);

    // "05/03/25: 20 cm RSI 1,50 · 26,00 cm; 40 cm RSI 1,80 · 30,00 cm — altura óptima de caída 40 cm".
    std::string Text() const;
};

}  // namespace Quenda::Figures
