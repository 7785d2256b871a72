// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <vector>

#include "figures/VentanaFatiga.h"

namespace Quenda::Figures {

// The figures of one repeated-jump test. Heights in cm, times in s, RSI in m/s, power in W/kg
// (W with the athlete's weight). Contact figures and RSI leave out the first jump's contact and
// any jump the mat gave no contact for.
struct ResultadoRepetidos {
    int saltos = 0;
    double duracion = 0.0;
    double alturaMedia = 0.0;
    double contactoMedio = 0.0;
    double vueloMedio = 0.0;
    double rsiMedio = 0.0;
    double rsiMejor = 0.0;
    // Nothing when the flights fill the whole test (the equation has no value there).
    std::optional<double> potencia;
    std::optional<double> potenciaW;
    std::vector<VentanaFatiga> ventanas;
    // % drop of the power and of the height from the first window to the last.
    std::optional<double> fatigaPotencia;
    std::optional<double> fatigaAltura;
    // Tests of 10 jumps: mean RSI of the 5 best rebounds, and whether one of them was on the
    // mat over 250 ms.
    std::optional<double> rsi105;
    bool rsi105ContactoLargo = false;
    // A rebound was deleted: the test is not whole.
    bool incompleto = false;
};

}  // namespace Quenda::Figures
