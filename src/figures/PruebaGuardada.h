// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "figures/FinPrueba.h"
#include "figures/ResultadoRepetidos.h"
#include "records/Entrenamiento.h"

namespace Quenda::Figures {

// A saved repeated-jump test read back from its rows: the results and their text, as the
// screen showed them when it was recorded.
class PruebaGuardada {
public:
    PruebaGuardada() = delete;

    // The rows of one run in their order; nothing unless they are a repeated-jump test whose
    // comment names its end.
    static std::optional<ResultadoRepetidos> Resultado(const std::vector<Models::Entrenamiento>& run,
                                                       std::optional<double> pesoKg = std::nullopt);
    // The results one figure a line, as on the screen and in the run's detail.
    static std::string Texto(const ResultadoRepetidos& r);
    // The names of the fatigue windows, in order: "0–5 s", "5–10 s", "10–12 s" for a test by
    // time (the last up to the test's end), "1/5" … "5/5" for a test by count.
    static std::vector<std::string> Ventanas(const ResultadoRepetidos& r, FinPrueba::Modo modo);
};

}  // namespace Quenda::Figures
