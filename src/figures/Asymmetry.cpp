// SPDX-License-Identifier: GPL-3.0-or-later
#include "figures/Asymmetry.h"

#include <algorithm>
#include <cmath>

#include "platform/locale/Locale.h"

namespace Quenda::Figures {

namespace {

// Compares the best value of the left leg with that of the right, and their sum with the two-leg
// jump. PiernaOf sorts a kind by leg, Of computes the figures, and the text methods format them
// for the locale. A missing, non-finite or non-positive value counts as absent throughout.
bool Usable(const std::optional<double>& value) { return value && std::isfinite(*value) && *value > 0.0; }

}  // namespace

// The match is exact, case included. The returned bilateral view points at a string literal, so it
// outlives the argument.
std::optional<Asymmetry::Pierna> Asymmetry::PiernaOf(std::string_view tipoSalto) {
    if (tipoSalto == "COUNTER MOVEMENT JUMP PIERNA IZQUIERDA") return Pierna{Lado::Izquierda, "COUNTER MOVEMENT JUMP"};
    if (tipoSalto == "COUNTER MOVEMENT JUMP PIERNA DERECHA") return Pierna{Lado::Derecha, "COUNTER MOVEMENT JUMP"};
    if (tipoSalto == "DROP JUMP PIERNA IZQUIERDA") return Pierna{Lado::Izquierda, "DROP JUMP"};
    if (tipoSalto == "DROP JUMP PIERNA DERECHA") return Pierna{Lado::Derecha, "DROP JUMP"};
    return std::nullopt;
}

std::optional<Asymmetry> Asymmetry::Of(std::optional<double> izquierda, std::optional<double> derecha,
                                       std::optional<double> bilateral) {
    // Both legs are above zero past this point, so neither division below can have a zero divisor.
    if (!Usable(izquierda) || !Usable(derecha)) return std::nullopt;
    Asymmetry result;
    result.izquierda = *izquierda;
    result.derecha = *derecha;
    const double fuerte = std::max(*izquierda, *derecha);
    const double debil = std::min(*izquierda, *derecha);
    // Legs of 30 and 27 give 100 · 3 / 30 = 10 per cent.
    result.indice = 100.0 * (fuerte - debil) / fuerte;
    if (*izquierda != *derecha) result.masFuerte = *izquierda > *derecha ? Lado::Izquierda : Lado::Derecha;
    // With legs of 30 and 27 and a two-leg jump of 50, 100 · 50 / 57 − 100 is about −12.3. An
    // unusable two-leg value leaves only this field empty.
    if (Usable(bilateral)) result.deficitBilateral = 100.0 * *bilateral / (*izquierda + *derecha) - 100.0;
    return result;
}

std::string Asymmetry::LadoText(Lado lado) { return lado == Lado::Izquierda ? "izquierda" : "derecha"; }

std::string Asymmetry::Text() const {
    const std::string lado = masFuerte ? "más fuerte: " + LadoText(*masFuerte) : std::string("iguales");
    return "Asimetría " + Platform::Locale::FormatNumber(indice, "0.0") + " % (" + lado + ")";
}

std::string Asymmetry::DeficitText() const {
    return "Déficit bilateral " +
           (deficitBilateral ? Platform::Locale::FormatNumber(*deficitBilateral, "0.0") + " %" : std::string("-"));
}

}  // namespace Quenda::Figures
