// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Quenda::Figures {

// How a repeated-jump test ends: after a time of the mat's clock, or after a number of jumps.
// Stored as the comment of every jump row of the test ("15 s", "10 saltos"), so that a file
// this version writes keeps the three tables' columns and the previous version shows it as the
// plain text it is. " (incompleto)" follows when the coach deleted a rebound of the test.
struct FinPrueba {
    enum class Modo { Tiempo, Cantidad };

    static constexpr int TiempoMinimo = 5;
    static constexpr int TiempoMaximo = 120;
    static constexpr int CantidadMinima = 5;
    static constexpr int CantidadMaxima = 50;
    static constexpr const char* MarcaIncompleto = " (incompleto)";

    Modo modo = Modo::Tiempo;
    // Seconds for a test by time, jumps for a test by count.
    int valor = 15;
    // A rebound of the test was deleted: the figures rest on fewer jumps than the mat measured.
    bool incompleto = false;

    // Inside the ranges the form offers.
    bool valido() const;
    std::string Texto() const;
    // The end a comment names; nothing for any other text or a value outside the ranges.
    static std::optional<FinPrueba> Leer(std::string_view texto);

    bool operator==(const FinPrueba&) const = default;
};

}  // namespace Quenda::Figures
