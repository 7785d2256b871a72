// SPDX-License-Identifier: GPL-3.0-or-later
#include "figures/PowerEstimate.h"

#include <cmath>

#include "figures/Asymmetry.h"
#include "platform/locale/Locale.h"

namespace Quenda::Figures {

namespace {

// Estimates jump power in watts from height and body mass. Watts evaluates the chosen equation and
// WattsPerKg divides its result by the mass, while SayersWatts first takes the equation from the
// jump's kind through SayersFor. DropJumpWatts stands apart, as it works from drop height and
// contact time. Input that can't give a figure comes back as an empty optional, which Text shows
// as "-".
constexpr double kGravedad = 9.81;

}  // namespace

bool PowerEstimate::HasPeso(double pesoKg) { return std::isfinite(pesoKg) && pesoKg > 0.0; }

std::optional<double> PowerEstimate::Watts(Equation equation, double alturaCm, double pesoKg) {
    // The finite test is needed besides the sign test, because NaN < 0.0 is false and would let
    // NaN through. A height of 0 is accepted.
    if (!HasPeso(pesoKg) || !std::isfinite(alturaCm) || alturaCm < 0.0) return std::nullopt;
    const double h = alturaCm;
    const double m = pesoKg;
    double watts = 0.0;
    switch (equation) {
        // For 30 cm and 75 kg: 1821 + 3397.5 - 2055 = 3163.5 W.
        case Equation::SayersSquat: watts = 60.7 * h + 45.3 * m - 2055.0; break;
        case Equation::SayersCounter: watts = 51.9 * h + 48.9 * m - 2007.0; break;
        case Equation::HarmanPeak: watts = 61.9 * h + 36.0 * m - 1822.0; break;
        case Equation::HarmanMean: watts = 21.2 * h + 23.0 * m - 1393.0; break;
        // The one equation that takes the height in metres, hence h / 100. For 30 cm and 75 kg it
        // gives about 892 W; a height of 0 gives 0 W, which the check below turns into none.
        case Equation::Lewis: watts = std::sqrt(4.9) * m * kGravedad * std::sqrt(h / 100.0); break;
    }
    // A regression far outside its sample can fall to zero or below: no estimate rather than a
    // negative power.
    if (!(watts > 0.0)) return std::nullopt;
    return watts;
}

std::optional<double> PowerEstimate::WattsPerKg(Equation equation, double alturaCm, double pesoKg) {
    const std::optional<double> watts = Watts(equation, alturaCm, pesoKg);
    if (!watts) return std::nullopt;
    // The mass is above zero here, since Watts gives none otherwise.
    return *watts / pesoKg;
}

std::optional<double> PowerEstimate::DropJumpWatts(double pesoKg, std::optional<double> caidaCm, double alturaCm,
                                                   double contactoS) {
    if (!HasPeso(pesoKg) || !caidaCm || !std::isfinite(*caidaCm) || *caidaCm < 0.0) return std::nullopt;
    if (!std::isfinite(alturaCm) || alturaCm < 0.0 || !std::isfinite(contactoS) || !(contactoS > 0.0)) {
        return std::nullopt;
    }
    // 75 kg dropping 40 cm and rising 30 cm with 0.2 s of contact: 75 · 9.81 · 0.7 / 0.2 = about
    // 2575 W.
    return pesoKg * kGravedad * ((*caidaCm + alturaCm) / 100.0) / contactoS;
}

std::optional<PowerEstimate::Equation> PowerEstimate::SayersFor(std::string_view tipoSalto) {
    if (tipoSalto == "SQUAT JUMP" || tipoSalto == "ROCKET JUMP") return Equation::SayersSquat;
    if (tipoSalto == "COUNTER MOVEMENT JUMP" || tipoSalto == "ABALAKOK") return Equation::SayersCounter;
    // A single-leg kind takes the equation of its two-legged counterpart, and only where that is
    // the counter-movement jump. Other kinds fall through to none, which also makes AppliesTo
    // false.
    if (const std::optional<Asymmetry::Pierna> pierna = Asymmetry::PiernaOf(tipoSalto)) {
        if (pierna->bilateral == "COUNTER MOVEMENT JUMP") return Equation::SayersCounter;
    }
    return std::nullopt;
}

bool PowerEstimate::AppliesTo(std::string_view tipoSalto) { return SayersFor(tipoSalto).has_value(); }

std::optional<double> PowerEstimate::SayersWatts(const Models::Entrenamiento& jump, double pesoKg) {
    const std::optional<Equation> equation = SayersFor(jump.TipoSalto);
    if (!equation) return std::nullopt;
    return Watts(*equation, jump.Altura, pesoKg);
}

std::string PowerEstimate::Name(Equation equation) {
    switch (equation) {
        case Equation::SayersSquat: return "Potencia pico (Sayers, SJ)";
        case Equation::SayersCounter: return "Potencia pico (Sayers, CMJ)";
        case Equation::HarmanPeak: return "Potencia pico (Harman)";
        case Equation::HarmanMean: return "Potencia media (Harman)";
        case Equation::Lewis: return "Potencia media (Lewis)";
    }
    return {};
}

std::string PowerEstimate::Text(std::optional<double> watts, double pesoKg, std::string_view equationName) {
    // Checked before the watts, so a missing weight reads "sin peso" even when watts are passed
    // in, and the division below never meets a zero mass.
    if (!HasPeso(pesoKg)) return "sin peso";
    if (!watts) return "-";
    using Platform::Locale;
    return Locale::FormatNumber(*watts, "0") + " W · " + Locale::FormatNumber(*watts / pesoKg, "0.0") +
           " W/kg (estimación " + std::string(equationName) + ")";
}

}  // namespace Quenda::Figures
