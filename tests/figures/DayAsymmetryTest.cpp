// SPDX-License-Identifier: GPL-3.0-or-later
#include "figures/DayAsymmetry.h"

#include <gtest/gtest.h>

#include "platform/locale/Locale.h"
#include "platform/locale/TimeZone.h"

namespace {

using namespace Quenda;
using Figures::DayAsymmetry;

// Checks DayAsymmetry, which groups jumps by local calendar day and reports the days on which both
// legs were measured. The first test runs one set of jumps in two time zones, setting locale and
// zone before the days are computed and printed. The second checks which two-leg kind belongs to a
// given kind.
constexpr std::int64_t kMarzo5Mediodia = 1741176000;  // 2025-03-05T12:00:00Z
constexpr std::int64_t kDia = 86400;

Models::Entrenamiento Jump(std::int64_t fecha, const char* tipo, float altura) {
    Models::Entrenamiento e;
    e.Fecha = fecha;
    e.TipoSalto = tipo;
    e.Altura = altura;
    return e;
}

// Three days: both legs and the two-leg jump (right stronger), one leg only, both legs with the
// left now stronger; a squat jump and a drop jump on one leg are not counted.
TEST(DayAsymmetryTest, EachDayWithBothLegsInTheLocalDate) {
    struct Zone {
        const char* id;
        const char* first;
        const char* third;
    };
    // Noon UTC is 09:00 on the same day in Buenos Aires but 01:00 on the next day in Auckland, so
    // the expected dates differ by one.
    for (const Zone& zone : {Zone{"America/Argentina/Buenos_Aires", "05/03/25", "07/03/25"},
                             Zone{"Pacific/Auckland", "06/03/25", "08/03/25"}}) {
        SCOPED_TRACE(zone.id);
        Platform::Locale::SetCurrent("es_ES");
        Platform::TimeZone::SetCurrent(zone.id);
        const std::int64_t t = kMarzo5Mediodia;
        // The best jump of each leg counts: 27 rather than 25 against 30 gives 10 %, where the
        // mean of 26 would give 13.3 %. The 90 cm jumps are there to distort the result visibly if
        // another kind slipped in.
        const std::vector<Models::Entrenamiento> jumps = {
            Jump(t, "COUNTER MOVEMENT JUMP PIERNA IZQUIERDA", 25.0f),
            Jump(t + 60, "COUNTER MOVEMENT JUMP PIERNA IZQUIERDA", 27.0f),
            Jump(t + 120, "COUNTER MOVEMENT JUMP PIERNA DERECHA", 30.0f),
            Jump(t + 180, "COUNTER MOVEMENT JUMP", 50.0f),
            Jump(t + 240, "SQUAT JUMP", 90.0f),
            Jump(t + 300, "DROP JUMP PIERNA DERECHA", 90.0f),
            Jump(t + kDia, "COUNTER MOVEMENT JUMP PIERNA IZQUIERDA", 28.0f),
            Jump(t + 2 * kDia, "COUNTER MOVEMENT JUMP PIERNA DERECHA", 24.0f),
            Jump(t + 2 * kDia + 60, "COUNTER MOVEMENT JUMP PIERNA IZQUIERDA", 30.0f),
        };
        const std::vector<DayAsymmetry> days = DayAsymmetry::Of(jumps, "COUNTER MOVEMENT JUMP");
        // The day with only a left-leg jump of 28 yields no entry; the indexing below needs
        // exactly these two.
        ASSERT_EQ(days.size(), 2u) << "the day with one leg is left out";
        EXPECT_EQ(days[0].Text(), std::string(zone.first) +
                                      ": Asimetría 10,0 % (más fuerte: derecha) · Déficit bilateral -12,3 %");
        // 100 · (30 − 24) / 30 = 20, now in favour of the left; no two-leg jump that day, so the
        // deficit reads "-".
        EXPECT_EQ(days[1].Text(), std::string(zone.third) + ": Asimetría 20,0 % (más fuerte: izquierda) · "
                                                            "Déficit bilateral -");
    }
}

TEST(DayAsymmetryTest, TheTwoLegKindOfEachKind) {
    EXPECT_EQ(DayAsymmetry::BilateralOf("COUNTER MOVEMENT JUMP"), "COUNTER MOVEMENT JUMP");
    EXPECT_EQ(DayAsymmetry::BilateralOf("DROP JUMP PIERNA IZQUIERDA"), "DROP JUMP");
    // A kind without a leg suffix does not always map to itself: here no two-leg kind comes back.
    EXPECT_EQ(DayAsymmetry::BilateralOf("SQUAT JUMP"), "");
}

}  // namespace
