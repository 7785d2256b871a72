// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "records/Entrenamiento.h"

namespace Quenda::Figures {

// Power estimated from a jump and the athlete's body mass by published regressions (see
// docs/FIGURES.md). Every figure is an estimate and is shown with its equation's name. The mass
// is the athlete's weight as stored now, not on the day of the jump.
class PowerEstimate {
public:
    enum class Equation { SayersSquat, SayersCounter, HarmanPeak, HarmanMean, Lewis };
    static constexpr std::array<Equation, 5> Equations = {Equation::SayersSquat, Equation::SayersCounter,
                                                          Equation::HarmanPeak, Equation::HarmanMean,
                                                          Equation::Lewis};

    PowerEstimate() = delete;

    // Watts from a height in centimetres and a mass in kilograms. None without a mass (0, negative
    // or not a number), without a height, or where the regression gives no positive power (a
    // mass and height far outside the samples it was fitted on).
    static std::optional<double> Watts(Equation equation, double alturaCm, double pesoKg);
    // The same per kilogram of body mass.
    static std::optional<double> WattsPerKg(Equation equation, double alturaCm, double pesoKg);

    // Mean power over the contact of a drop jump: m · g · (drop height + jump height) / contact
    // time, heights in centimetres. None without a mass, without a contact time or without a drop
    // height (a drop height of 0 is a jump from the floor and counts).
    static std::optional<double> DropJumpWatts(double pesoKg, std::optional<double> caidaCm, double alturaCm,
                                               double contactoS);

    // Whether the kind is a jump without contact, for which the height-based estimates hold.
    static bool AppliesTo(std::string_view tipoSalto);
    // The Sayers equation for the kind: the squat-jump one for SJ and the kinds without a
    // counter-movement, the counter-movement one for CMJ, ABK and the single-leg CMJ. None for a
    // kind with contact.
    static std::optional<Equation> SayersFor(std::string_view tipoSalto);
    // The Sayers peak power of a stored jump; none where it does not apply.
    static std::optional<double> SayersWatts(const Models::Entrenamiento& jump, double pesoKg);

    // "Potencia pico (Sayers, SJ)" and the like: the equation's name as the screens and files
    // label it.
    static std::string Name(Equation equation);
    // "2871 W · 38,3 W/kg (estimación Sayers)"; "sin peso" without a mass; "-" where the
    // estimate is not defined.
    static std::string Text(std::optional<double> watts, double pesoKg, std::string_view equationName);
    // Whether a stored weight is a usable mass.
    static bool HasPeso(double pesoKg);
};

}  // namespace Quenda::Figures
