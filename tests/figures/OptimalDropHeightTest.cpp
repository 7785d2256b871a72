// SPDX-License-Identifier: GPL-3.0-or-later
#include "figures/OptimalDropHeight.h"

#include <gtest/gtest.h>

#include "platform/locale/Locale.h"
#include "platform/locale/TimeZone.h"

namespace {

using namespace Quenda;
using Figures::OptimalDropHeight;

// Checks how jumps are grouped by local day and drop height, and which drop height is reported as
// the day's optimum. The jumps carry the time of their run, and a separate map gives the drop
// height stored for that time, so a run missing from the map has none. Of compares the heights
// within a day by RSI, and Text prints the result with the current locale and time zone, which
// have to be set beforehand.
constexpr std::int64_t kMarzo5Mediodia = 1741176000;  // 2025-03-05T12:00:00Z

// Height is in centimetres and contact in seconds, so RSI is altura / 100 / contacto.
Models::Entrenamiento Jump(std::int64_t fecha, float altura, float contacto) {
    Models::Entrenamiento e;
    e.Fecha = fecha;
    e.TipoSalto = "DROP JUMP";
    e.Altura = altura;
    e.TiempoContacto = contacto;
    return e;
}

// Three runs at 20, 40 and 60 cm: RSI 0,26/0,2 = 1,30; best of 0,30/0,2 = 1,50 and 0,32/0,25 = 1,28;
// 0,28/0,25 = 1,12. The 40 cm box gave the best RSI. A run without a stored height and a
// jump without contact are left out; a day with one height has no optimum.
TEST(OptimalDropHeightTest, TheDropHeightWithTheBestRsiOfEachDay) {
    // Noon UTC is 09:00 on 5 March in Buenos Aires and already 01:00 on 6 March in Auckland, so
    // one instant must print two dates.
    for (const auto& [zone, first] : {std::pair{"America/Argentina/Buenos_Aires", "05/03/25"},
                                      std::pair{"Pacific/Auckland", "06/03/25"}}) {
        SCOPED_TRACE(zone);
        Platform::Locale::SetCurrent("es_ES");
        Platform::TimeZone::SetCurrent(zone);
        const std::int64_t t = kMarzo5Mediodia;
        // The two 90 cm jumps would win if counted: one has no contact, the other (RSI 9) belongs
        // to a run absent from caidas.
        const std::vector<Models::Entrenamiento> jumps = {
            Jump(t, 26.0f, 0.2f),        Jump(t + 600, 30.0f, 0.2f),       Jump(t + 600, 32.0f, 0.25f),
            Jump(t + 1200, 28.0f, 0.25f), Jump(t + 1200, 90.0f, 0.0f),      Jump(t + 1800, 90.0f, 0.1f),
            Jump(t + 86400, 30.0f, 0.2f),
        };
        const std::map<std::int64_t, float> caidas = {{t, 20.0f}, {t + 600, 40.0f}, {t + 1200, 60.0f},
                                                      {t + 86400, 40.0f}};
        const std::vector<OptimalDropHeight> days = OptimalDropHeight::Of(jumps, caidas);
        ASSERT_EQ(days.size(), 1u);
        EXPECT_EQ(days[0].optimaCm, 40.0);
        ASSERT_EQ(days[0].puntos.size(), 3u);
        // Best height and best RSI are taken separately: 32 cm comes from the jump with RSI 1.28,
        // while 1.50 belongs to the 30 cm jump.
        EXPECT_DOUBLE_EQ(days[0].puntos[1].mejorAlturaCm, 32.0);
        EXPECT_EQ(days[0].Text(), std::string(first) +
                                      ": 20 cm RSI 1,30 · 26,00 cm; 40 cm RSI 1,50 · 32,00 cm; 60 cm RSI 1,12 · "
                                      "28,00 cm — altura óptima de caída 40 cm");
    }
}

TEST(OptimalDropHeightTest, ADropHeightOfZeroCounts) {
    const std::vector<Models::Entrenamiento> jumps = {Jump(100, 30.0f, 0.15f), Jump(200, 30.0f, 0.2f)};
    // Zero is a stored height, distinct from having no entry in the map.
    const std::vector<OptimalDropHeight> days = OptimalDropHeight::Of(jumps, {{100, 0.0f}, {200, 30.0f}});
    ASSERT_EQ(days.size(), 1u);
    EXPECT_EQ(days[0].optimaCm, 0.0) << "2,00 from the floor against 1,50 from 30 cm";
}

}  // namespace
