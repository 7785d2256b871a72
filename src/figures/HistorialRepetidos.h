// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "figures/FinPrueba.h"
#include "figures/ResultadoRepetidos.h"
#include "records/Entrenamiento.h"

namespace Quenda::Figures {

// An athlete's repeated-jump tests over time: each saved test (its rows share one Fecha) with
// its results, oldest first.
class HistorialRepetidos {
public:
    struct Prueba {
        std::int64_t fecha = 0;
        FinPrueba fin;
        ResultadoRepetidos resultado;
    };

    HistorialRepetidos() = delete;

    // Rows in any order; rows that are not of a repeated-jump test whose comment names its
    // end are left out. pesoKg: the athlete's weight as stored now, for the power in W.
    static std::vector<Prueba> Of(std::vector<Models::Entrenamiento> jumps, std::optional<double> pesoKg = std::nullopt);
};

}  // namespace Quenda::Figures
