// SPDX-License-Identifier: GPL-3.0-or-later
#include "figures/PowerEstimate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/locale/Locale.h"

namespace {

using Quenda::Figures::PowerEstimate;
using Equation = PowerEstimate::Equation;

// Compares the power estimates with watts worked out by hand, first for the regressions on height
// and weight, then for the drop-jump formula. It then checks how a jump's kind selects its Sayers
// equation and how the result is worded. An estimate is an optional: input without a usable
// weight, height, contact or drop height, or a result below zero, must give an empty one, not a
// number. The wording depends on the locale, which is set before the text is compared.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// An empty watts means the equation must refuse the input.
struct Case {
    const char* name;
    Equation equation;
    double alturaCm;
    double pesoKg;
    std::optional<double> watts;  // by hand
};

TEST(PowerEstimateTest, EachEquationGivesTheHandComputedWatts) {
    // The three terms are height times its coefficient, weight times its coefficient, and the
    // constant. The first row is 60.7 · 30 + 45.3 · 70 − 2055 = 2937 W. The 10 cm, 20 kg row gives
    // 607 + 906 − 2055 = −542, hence no value.
    const Case cases[] = {
        {"Sayers SJ 30 cm 70 kg", Equation::SayersSquat, 30, 70, 1821.0 + 3171.0 - 2055.0},
        {"Sayers CMJ 40 cm 80 kg", Equation::SayersCounter, 40, 80, 2076.0 + 3912.0 - 2007.0},
        {"Harman peak 40 cm 80 kg", Equation::HarmanPeak, 40, 80, 2476.0 + 2880.0 - 1822.0},
        {"Harman mean 40 cm 80 kg", Equation::HarmanMean, 40, 80, 848.0 + 1840.0 - 1393.0},
        // √4.9 · 50 · 9.81 · √0.36 = 2.2135944 · 294.3
        {"Lewis 36 cm 50 kg", Equation::Lewis, 36, 50, 651.46084},
        {"weight 0", Equation::SayersSquat, 30, 0, std::nullopt},
        {"weight missing", Equation::HarmanPeak, 30, kNaN, std::nullopt},
        {"negative weight", Equation::Lewis, 30, -5, std::nullopt},
        {"height missing", Equation::SayersCounter, kNaN, 70, std::nullopt},
        {"regression below zero (10 cm, 20 kg)", Equation::SayersSquat, 10, 20, std::nullopt},
        {"Lewis at height 0", Equation::Lewis, 0, 70, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<double> watts = PowerEstimate::Watts(c.equation, c.alturaCm, c.pesoKg);
        // Asserted, not expected, because the lines below dereference both optionals.
        ASSERT_EQ(watts.has_value(), c.watts.has_value());
        if (!c.watts) continue;
        EXPECT_NEAR(*watts, *c.watts, 1e-3);
        EXPECT_NEAR(*PowerEstimate::WattsPerKg(c.equation, c.alturaCm, c.pesoKg), *c.watts / c.pesoKg, 1e-6);
    }
}

// caidaCm is optional because 0 is a real drop height, while an empty one means that none was
// stored.
struct DropCase {
    const char* name;
    double pesoKg;
    std::optional<double> caidaCm;
    double alturaCm;
    double contactoS;
    std::optional<double> watts;
};

// The fall is the drop plus the jump height: 30 + 30 cm is 0.6 m, so 70 · 9.81 · 0.6 / 0.2 =
// 2060.1 W. A drop height of 0 leaves 0.3 m and half that power.
TEST(PowerEstimateTest, DropJumpPowerIsWeightTimesGravityTimesTheWholeFallOverTheContact) {
    const DropCase cases[] = {
        {"30 cm drop, 30 cm jump", 70, 30.0, 30, 0.2, 70 * 9.81 * 0.6 / 0.2},
        {"drop height 0 counts", 70, 0.0, 30, 0.2, 70 * 9.81 * 0.3 / 0.2},
        {"no stored drop height", 70, std::nullopt, 30, 0.2, std::nullopt},
        {"contact 0", 70, 30.0, 30, 0.0, std::nullopt},
        {"weight 0", 0, 30.0, 30, 0.2, std::nullopt},
        {"weight missing", kNaN, 30.0, 30, 0.2, std::nullopt},
    };
    for (const DropCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<double> watts = PowerEstimate::DropJumpWatts(c.pesoKg, c.caidaCm, c.alturaCm, c.contactoS);
        ASSERT_EQ(watts.has_value(), c.watts.has_value());
        if (c.watts) {
            EXPECT_NEAR(*watts, *c.watts, 1e-9);
        }
    }
}

TEST(PowerEstimateTest, EachKindWithoutContactTakesItsSayersEquation) {
    // One-legged counter movement jumps share the two-legged equation.
    const std::pair<const char*, std::optional<Equation>> cases[] = {
        {"SQUAT JUMP", Equation::SayersSquat},
        {"ROCKET JUMP", Equation::SayersSquat},
        {"COUNTER MOVEMENT JUMP", Equation::SayersCounter},
        {"ABALAKOK", Equation::SayersCounter},
        {"COUNTER MOVEMENT JUMP PIERNA IZQUIERDA", Equation::SayersCounter},
        {"COUNTER MOVEMENT JUMP PIERNA DERECHA", Equation::SayersCounter},
        {"DROP JUMP", std::nullopt},
        {"DROP JUMP PIERNA IZQUIERDA", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [kind, equation] : cases) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(PowerEstimate::SayersFor(kind), equation);
        // AppliesTo must agree with SayersFor, so that no kind is announced as having an estimate
        // it cannot give.
        EXPECT_EQ(PowerEstimate::AppliesTo(kind), equation.has_value());
    }
    Quenda::Models::Entrenamiento jump;
    jump.TipoSalto = "SQUAT JUMP";
    jump.Altura = 30.0f;
    EXPECT_NEAR(*PowerEstimate::SayersWatts(jump, 70), 2937.0, 1e-3);
    // Height and weight stay the same here; the kind alone takes the estimate away.
    jump.TipoSalto = "DROP JUMP";
    EXPECT_EQ(PowerEstimate::SayersWatts(jump, 70), std::nullopt);
}

TEST(PowerEstimateTest, TheTextNamesTheEstimateOrSaysThereIsNoWeight) {
    Quenda::Platform::Locale::SetCurrent("es_ES");
    const std::string name = PowerEstimate::Name(Equation::SayersSquat);
    EXPECT_EQ(name, "Potencia pico (Sayers, SJ)");
    // 2937 / 70 = 41.96, shown as 42,0.
    EXPECT_EQ(PowerEstimate::Text(2937.0, 70, "Sayers"), "2937 W · 42,0 W/kg (estimación Sayers)");
    // Without watts the weight decides the wording: 0 or NaN reads as no weight, while a usable
    // weight gives a dash because the equation itself had no value.
    EXPECT_EQ(PowerEstimate::Text(std::nullopt, 0, "Sayers"), "sin peso");
    EXPECT_EQ(PowerEstimate::Text(std::nullopt, kNaN, "Sayers"), "sin peso");
    EXPECT_EQ(PowerEstimate::Text(std::nullopt, 70, "Sayers"), "-");
}

}  // namespace
