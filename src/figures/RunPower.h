// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "records/Entrenamiento.h"

namespace Quenda::Figures {

// The power line of a saved run's detail: the best Sayers estimate of each kind of the run (each
// block of a battery), from the athlete's weight as stored now.
class RunPower {
public:
    // A kind of the run and the Sayers estimate of its best jump; none where no jump of the kind
    // gives one.
    struct Best {
        std::string tipoSalto;
        std::optional<double> watts;
    };

    RunPower() = delete;

    // The kinds without contact in the order the run first jumps them, each with its best estimate.
    static std::vector<Best> Bests(const std::vector<Models::Entrenamiento>& run, double pesoKg);
    // "Potencia pico (estimación Sayers, peso actual 70 kg): SJ 2937 W · 42,0 W/kg · CMJ …";
    // "… sin peso" without a weight; empty for a run no estimate holds for (drop jumps).
    static std::string Text(const std::vector<Models::Entrenamiento>& run, double pesoKg);
    // The battery result's power lines, one figure per block:
    // "Potencia estimada (Sayers): SJ 2937 W · 42,0 W/kg | CMJ … | ABK …\n
    // Peso actual del deportista: 70 kg"; each block "sin peso" without a
    // weight, "-" without an estimate; empty for a run no estimate holds for.
    static std::string BatteryText(const std::vector<Models::Entrenamiento>& run, double pesoKg);
};

}  // namespace Quenda::Figures
