// SPDX-License-Identifier: GPL-3.0-or-later
// The analyses' figures against values worked out by hand for small fixtures, the empty and
// single-jump cases included.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "figures/JumpStatistics.h"
#include "figures/ReactiveStrength.h"
#include "figures/Spread.h"
#include "figures/FiguresFixture.h"

namespace {

using namespace Quenda;
using namespace Quenda::Figures;
using Figure = JumpStatistics::Figure;
using Quenda::Testing::FiguresFixture;

// Checks Spread, ReactiveStrength and JumpStatistics against results computed by hand. Spread
// reduces dated values to count, mean, deviation, variation, best and worst; JumpStatistics::Of
// derives a Spread per Figure from a set of jumps, and its text functions format the values. The
// jumps are built in memory with the fixture's Jump and never stored. Undefined figures are NaN in
// a Spread and "-" in text, and the fixture's Spanish locale supplies the decimal commas.
class Figures : public FiguresFixture {};

TEST_F(Figures, SpreadOfThreeHeights) {
    // 30, 31, 35: mean 32; squared deviations 4 + 1 + 9 = 14 over n - 1 = 2 gives 7.
    const Spread s = Spread::Of({{30.0, 100}, {31.0, 200}, {35.0, 300}});
    EXPECT_EQ(s.count, 3);
    EXPECT_DOUBLE_EQ(s.mean, 32.0);
    EXPECT_DOUBLE_EQ(s.sd, std::sqrt(7.0));
    // The coefficient of variation is a percentage of the mean: 100 · 2.64575 / 32 = 8.268.
    EXPECT_NEAR(s.cv, 8.2679728, 1e-6);
    EXPECT_EQ(s.best, 35.0);
    // The second number of a pair is its date, which travels with the best and the worst value.
    EXPECT_EQ(s.bestFecha, 300);
    EXPECT_EQ(s.worst, 30.0);
    EXPECT_EQ(s.worstFecha, 100);
}

TEST_F(Figures, EmptyAndSingleSetsLeaveUndefinedFiguresUndefined) {
    const Spread none = Spread::Of({});
    EXPECT_EQ(none.count, 0);
    // NaN is unequal even to itself, so these need isnan and not a comparison.
    for (double value : {none.mean, none.sd, none.cv, none.best, none.worst}) EXPECT_TRUE(std::isnan(value));

    const Spread one = Spread::Of({{31.5, 7}});
    EXPECT_DOUBLE_EQ(one.mean, 31.5);
    // Dividing by n − 1 leaves nothing to divide by for a single value, so the deviation and the
    // variation built on it stay undefined, while mean, best and worst are that value.
    EXPECT_TRUE(std::isnan(one.sd));
    EXPECT_TRUE(std::isnan(one.cv));
    EXPECT_EQ(one.best, 31.5);
    EXPECT_EQ(one.worst, 31.5);
    EXPECT_EQ(one.bestFecha, 7);

    // Undefined figures read "-", never NaN.
    EXPECT_EQ(JumpStatistics::ValueText(Figure::Altura, one.sd), "-");
    EXPECT_EQ(JumpStatistics::PercentText(one.cv), "-");
    // An undefined value drops its date too: the text is a bare "-" and not a dash followed by
    // 1970.
    EXPECT_EQ(JumpStatistics::DatedText(Figure::Altura, none.best, 0), "-");
}

TEST_F(Figures, ShorterContactIsTheBest) {
    // The false argument makes the lowest value the best, turning best and worst round: 150 wins
    // with its date 2, and 210 is the worst.
    const Spread s = Spread::Of({{180.0, 1}, {150.0, 2}, {210.0, 3}}, false);
    EXPECT_EQ(s.best, 150.0);
    EXPECT_EQ(s.bestFecha, 2);
    EXPECT_EQ(s.worst, 210.0);
}

TEST_F(Figures, ReactiveStrengthIsHeightInMetresOverContactInSeconds) {
    struct Case {
        const char* what;
        float altura;
        float contacto;
        const char* text;
    };
    // Altura is in centimetres and the contact in seconds, so 30 becomes 0.30 m before the
    // division.
    const Case cases[] = {
        {"0.30 m over 0.165 s = 1.818...", 30.0f, 0.165f, "RSI 1,82"},
        {"the drop jump of 0.2 s contact and 0.4 s flight: 0.19616 / 0.2", 19.616f, 0.2f, "RSI 0,98"},
        {"no contact time: no index", 30.65f, 0.0f, "RSI -"},
    };
    for (const Case& c : cases) {
        const Models::Entrenamiento jump = Jump(1, 0, "DROP JUMP", c.altura, c.contacto);
        EXPECT_EQ(ReactiveStrength::Text(jump), c.text) << c.what;
        // The optional must be empty in the same case in which the text shows "-".
        EXPECT_EQ(ReactiveStrength::Rsi(jump).has_value(), c.contacto > 0.0f) << c.what;
    }
}

TEST_F(Figures, StatisticsOfDropJumpsIncludeRsiAndDatedBests) {
    Platform::TimeZone::SetCurrent("UTC");
    // 1741132800 is 2025-03-05 00:00 UTC; the second jump is a day later.
    const std::vector<Models::Entrenamiento> jumps = {
        Jump(1, 1741132800, "DROP JUMP", 30.0f, 0.2f),
        Jump(1, 1741219200, "DROP JUMP", 24.0f, 0.15f),
    };
    const JumpStatistics stats = JumpStatistics::Of(jumps);
    ASSERT_TRUE(stats.hasContact());
    // RSI 1.5 and 1.6: mean 1.55, sd sqrt(0.005) = 0.0707, cv 4.56 %.
    const Spread& rsi = stats.Get(Figure::Rsi);
    // The values are 0.30 / 0.2 = 1.5 and 0.24 / 0.15 = 1.6. Heights and contacts are floats,
    // hence a tolerance instead of an exact match.
    EXPECT_NEAR(rsi.mean, 1.55, 1e-6);
    EXPECT_NEAR(rsi.sd, std::sqrt(0.005), 1e-6);
    EXPECT_EQ(JumpStatistics::PercentText(rsi.cv), "4,6 %");
    // The lower jump has the better index because its contact is shorter, so the date is that of
    // the second day.
    EXPECT_EQ(JumpStatistics::DatedText(Figure::Rsi, rsi.best, rsi.bestFecha), "1,60 · 06/03/25");
    // Contact 200 and 150 ms: the shorter one is the best.
    const Spread& contacto = stats.Get(Figure::Contacto);
    // Contact is stored in seconds but shown in whole milliseconds: 0.15 becomes 150.
    EXPECT_EQ(JumpStatistics::DatedText(Figure::Contacto, contacto.best, contacto.bestFecha), "150 · 06/03/25");
    EXPECT_EQ(JumpStatistics::ValueText(Figure::Contacto, contacto.mean), "175");
    const Spread& altura = stats.Get(Figure::Altura);
    EXPECT_EQ(JumpStatistics::ValueText(Figure::Altura, altura.mean), "27,00");
    // The second jump is the best in index and contact yet the worst in height; every figure keeps
    // its own dates.
    EXPECT_EQ(JumpStatistics::DatedText(Figure::Altura, altura.worst, altura.worstFecha), "24,00 · 06/03/25");
}

TEST_F(Figures, KindsWithoutContactHaveNoContactFigures) {
    // The contact is left at the fixture's default of zero, which is what makes hasContact false.
    const JumpStatistics stats = JumpStatistics::Of({Jump(1, 0, "SQUAT JUMP", 30.0f), Jump(1, 0, "SQUAT JUMP", 32.0f)});
    EXPECT_FALSE(stats.hasContact());
    // Q and the RSI divide by the contact time, so they are undefined along with it. Get still
    // returns a Spread for them, with a NaN mean.
    for (Figure figure : {Figure::Contacto, Figure::Q, Figure::Rsi}) {
        EXPECT_EQ(JumpStatistics::ValueText(figure, stats.Get(figure).mean), "-");
    }
    EXPECT_EQ(JumpStatistics::ValueText(Figure::Vuelo, stats.Get(Figure::Vuelo).mean), "500");
}

// SJ of 30 and 32 cm at 70 kg: Sayers 60.7 · h + 45.3 · 70 − 2055 gives 2937 and 3058.4; a drop
// jump takes no height-based estimate, and without a weight there is none.
TEST_F(Figures, PowerIsTheSayersEstimateFromTheWeight) {
    // The dates are seconds after the epoch, so both jumps fall on 01/01/70 in the fixture's zone.
    const std::vector<Models::Entrenamiento> squats = {Jump(1, 100, "SQUAT JUMP", 30.0f), Jump(1, 200, "SQUAT JUMP", 32.0f)};
    struct Case {
        const char* name;
        std::vector<Models::Entrenamiento> jumps;
        double peso;
        int count;
        const char* mean;
        const char* best;
    };
    // The mean is (2937 + 3058.4) / 2 = 2997.7, shown as 2998 because power has no decimals. A
    // weight of 0 means it is unknown.
    const Case cases[] = {
        {"squat jumps at 70 kg", squats, 70.0, 2, "2998", "3058 · 01/01/70"},
        {"no weight", squats, 0.0, 0, "-", "-"},
        {"drop jumps", {Jump(1, 0, "DROP JUMP", 30.0f, 0.2f)}, 70.0, 0, "-", "-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const JumpStatistics statistics = JumpStatistics::Of(c.jumps, c.peso);
        const Spread& power = statistics.Get(Figure::Potencia);
        // Jumps without an estimate are left out instead of counting as zero, so the count is 0
        // and the texts read "-".
        EXPECT_EQ(power.count, c.count);
        EXPECT_EQ(JumpStatistics::ValueText(Figure::Potencia, power.mean), c.mean);
        EXPECT_EQ(JumpStatistics::DatedText(Figure::Potencia, power.best, power.bestFecha), c.best);
    }
    EXPECT_EQ(JumpStatistics::Caption(Figure::Potencia), "Potencia (W)");
}

}  // namespace
