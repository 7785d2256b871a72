// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <vector>

#include "figures/JumpStatistics.h"
#include "platform/controls/Label.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectHandle.h"
#include "platform/runtime/ScreenObject.h"
#include "records/Entrenamiento.h"

namespace Quenda {

// The statistics' spread table: for height, flight, contact, Q, RSI and the Sayers power
// estimate the mean, the sample
// standard deviation, the coefficient of variation and the best and worst values with their
// dates; "-" wherever a figure is not defined.
class SpreadPanel : public Platform::Component {
public:
    struct Fila {
        Platform::ObjectHandle<Platform::Label> media;
        Platform::ObjectHandle<Platform::Label> de;
        Platform::ObjectHandle<Platform::Label> cv;
        Platform::ObjectHandle<Platform::Label> mejor;
        Platform::ObjectHandle<Platform::Label> peor;
    };
    // In the order of Figures::JumpStatistics::Figures.
    std::array<Fila, Figures::JumpStatistics::Figures.size()> filas;
    // The power line and its note: shown only for the kinds the estimate holds for, so that
    // the others leave their room to the chart.
    std::vector<Platform::ObjectHandle<Platform::ScreenObject>> potencia;

    // pesoKg: the athlete's weight as stored now. A kind that takes a power estimate reads
    // "sin peso" on the power line when the athlete has no weight.
    void Show(const std::vector<Models::Entrenamiento>& jumps, double pesoKg = 0.0);
};

}  // namespace Quenda
