// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "records/Entrenamiento.h"

namespace Quenda::Figures {

// The power line of a saved run's detail: the best Sayers estimate of each kind of the run (each
// block of a battery), from the athlete's weight as stored now.
class RunPower {
public:
    RunPower() = delete;

    // "Potencia pico (estimación Sayers, peso actual 70 kg): SJ 2937 W · 42,0 W/kg · CMJ …";
    // "… sin peso" without a weight; empty for a run no estimate holds for (drop jumps).
    static std::string Text(const std::vector<Models::Entrenamiento>& run, double pesoKg);
};

}  // namespace Quenda::Figures
