// SPDX-License-Identifier: GPL-3.0-or-later
#include "figures/RunPower.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/locale/Locale.h"

namespace {

using Quenda::Figures::RunPower;

// Checks the two texts that summarise the estimated peak power of a run of jumps. Both take the
// highest jump of each kind, put it with the athlete's weight through the Sayers equation for that
// kind, and list the kinds in the order of the run. Text writes a single line, while BatteryText
// separates the blocks and gives the weight on a line of its own. Kinds without a Sayers equation
// contribute nothing, so a run of drop jumps alone gives an empty text. Decimal commas come from
// the locale set at the start of each test.
Quenda::Models::Entrenamiento Jump(const char* tipo, float altura, float contacto = 0.0f) {
    Quenda::Models::Entrenamiento e;
    e.TipoSalto = tipo;
    e.Altura = altura;
    e.TiempoContacto = contacto;
    return e;
}

// A battery's blocks at 70 kg: SJ best 32 cm → 60,7 · 32 + 45,3 · 70 − 2055 = 3058,4 W;
// CMJ 40 cm → 51,9 · 40 + 48,9 · 70 − 2007 = 3492 W.
TEST(RunPowerTest, TheBestEstimateOfEachKindInRunOrder) {
    Quenda::Platform::Locale::SetCurrent("es_ES");
    // The two squat jumps must merge into one figure, that of the 32 cm jump.
    const std::vector<Quenda::Models::Entrenamiento> bateria = {
        Jump("SQUAT JUMP", 30.0f), Jump("SQUAT JUMP", 32.0f), Jump("COUNTER MOVEMENT JUMP", 40.0f)};
    struct Case {
        const char* name;
        std::vector<Quenda::Models::Entrenamiento> run;
        double peso;
        const char* text;
    };
    // At 72,5 kg a 30 cm squat jump gives 1821 + 3284.25 − 2055 = 3050.25 W, or 42,1 W/kg. At 20
    // kg a 5 cm one gives 303.5 + 906 − 2055, below zero, so its kind stays listed with a dash.
    const Case cases[] = {
        {"battery at 70 kg", bateria, 70.0,
         "Potencia pico (estimación Sayers, peso actual 70 kg): SJ 3058 W · 43,7 W/kg · CMJ 3492 W · 49,9 W/kg"},
        {"weight 72,5 kg", {Jump("SQUAT JUMP", 30.0f)}, 72.5,
         "Potencia pico (estimación Sayers, peso actual 72,5 kg): SJ 3050 W · 42,1 W/kg"},
        {"no weight", bateria, 0.0, "Potencia pico (estimación Sayers): sin peso"},
        {"drop jumps take none", {Jump("DROP JUMP", 30.0f, 0.2f)}, 70.0, ""},
        {"a regression below zero", {Jump("SQUAT JUMP", 5.0f)}, 20.0,
         "Potencia pico (estimación Sayers, peso actual 20 kg): SJ -"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RunPower::Text(c.run, c.peso), c.text);
    }
}

// The battery's result: one figure per block, the blocks apart, and the weight named. ABK
// best 44 cm → 51,9 · 44 + 48,9 · 70 − 2007 = 3699,6 W, 52,9 W/kg.
TEST(RunPowerTest, TheBatteryResultGivesEveryBlockAndTheWeightItIsEstimatedFrom) {
    Quenda::Platform::Locale::SetCurrent("es_ES");
    // The best squat jump stands in the middle of its block and the other two bests come first, so
    // taking the first or the last jump of every block would not give these figures.
    const std::vector<Quenda::Models::Entrenamiento> bateria = {
        Jump("SQUAT JUMP", 30.0f),           Jump("SQUAT JUMP", 32.0f),           Jump("SQUAT JUMP", 31.0f),
        Jump("COUNTER MOVEMENT JUMP", 40.0f), Jump("COUNTER MOVEMENT JUMP", 39.0f), Jump("COUNTER MOVEMENT JUMP", 38.0f),
        Jump("ABALAKOK", 44.0f),              Jump("ABALAKOK", 43.0f),              Jump("ABALAKOK", 42.0f)};
    struct Case {
        const char* name;
        std::vector<Quenda::Models::Entrenamiento> run;
        double peso;
        const char* text;
    };
    // Without a weight each block stays listed with its own note, where Text has one note for the
    // whole run. NaN counts as no weight. With nothing to estimate, the weight line is left out
    // too.
    const Case cases[] = {
        {"battery at 70 kg", bateria, 70.0,
         "Potencia estimada (Sayers): SJ 3058 W · 43,7 W/kg | CMJ 3492 W · 49,9 W/kg | ABK 3700 W · 52,9 W/kg\n"
         "Peso actual del deportista: 70 kg"},
        {"no weight", bateria, 0.0,
         "Potencia estimada (Sayers): SJ sin peso | CMJ sin peso | ABK sin peso\n"
         "Peso actual del deportista: sin peso"},
        {"a weight that is not a number", {Jump("SQUAT JUMP", 30.0f)}, std::nan(""),
         "Potencia estimada (Sayers): SJ sin peso\nPeso actual del deportista: sin peso"},
        {"a regression below zero", {Jump("SQUAT JUMP", 5.0f)}, 20.0,
         "Potencia estimada (Sayers): SJ -\nPeso actual del deportista: 20 kg"},
        {"drop jumps take none", {Jump("DROP JUMP", 30.0f, 0.2f)}, 70.0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RunPower::BatteryText(c.run, c.peso), c.text);
    }
}

}  // namespace
