// SPDX-License-Identifier: GPL-3.0-or-later
#include "figures/Asymmetry.h"

#include <gtest/gtest.h>

#include "platform/locale/Locale.h"

namespace {

using Quenda::Figures::Asymmetry;
using Lado = Asymmetry::Lado;

// Checks Asymmetry against figures worked out by hand: the index, the stronger side, the bilateral
// deficit, the threshold, the leg named in a jump kind and the Spanish texts. A Case holds the
// three heights passed to Asymmetry::Of and the expected results. Where `defined` is false, Of
// must return no value and the expectations after it are not compared.
struct Case {
    const char* name;
    std::optional<double> izquierda, derecha, bilateral;
    bool defined;
    double indice;
    std::optional<Lado> masFuerte;
    std::optional<double> deficit;
};

TEST(AsymmetryTest, IndexStrongerSideAndBilateralDeficitByHand) {
    // The index is the difference over the stronger leg: 100 · (30 − 27) / 30 = 10. The deficit
    // compares the two-leg jump with the sum of both legs, so 44 against 20 + 20 gives 110 − 100 =
    // 10, positive when two legs beat the sum.
    const Case cases[] = {
        {"equal legs", 30.0, 30.0, std::nullopt, true, 0.0, std::nullopt, std::nullopt},
        {"right stronger", 27.0, 30.0, std::nullopt, true, 10.0, Lado::Derecha, std::nullopt},
        {"stronger side switches", 30.0, 27.0, std::nullopt, true, 10.0, Lado::Izquierda, std::nullopt},
        // 100 · 50 / 57 − 100
        {"with the two-leg jump", 27.0, 30.0, 50.0, true, 10.0, Lado::Derecha, -12.280701754},
        {"two-leg above the sum", 20.0, 20.0, 44.0, true, 0.0, std::nullopt, 10.0},
        {"left missing", std::nullopt, 30.0, 50.0, false, 0, std::nullopt, std::nullopt},
        {"right missing", 30.0, std::nullopt, std::nullopt, false, 0, std::nullopt, std::nullopt},
        {"a leg at zero", 0.0, 30.0, std::nullopt, false, 0, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<Asymmetry> a = Asymmetry::Of(c.izquierda, c.derecha, c.bilateral);
        // A mismatch has to stop the test here, since the lines below dereference the optional.
        ASSERT_EQ(a.has_value(), c.defined);
        if (!a) continue;
        EXPECT_NEAR(a->indice, c.indice, 1e-9);
        EXPECT_EQ(a->masFuerte, c.masFuerte);
        ASSERT_EQ(a->deficitBilateral.has_value(), c.deficit.has_value());
        if (c.deficit) {
            EXPECT_NEAR(*a->deficitBilateral, *c.deficit, 1e-6);
        }
    }
}

TEST(AsymmetryTest, FlaggedOnlyAboveTheThreshold) {
    EXPECT_FALSE(Asymmetry::Of(27.0, 30.0)->Marcada(10.0));   // exactly 10 %
    EXPECT_TRUE(Asymmetry::Of(26.9, 30.0)->Marcada(10.0));    // 10.33 %
    // The comparison is strict: the same 10 % that passes a threshold of 10 is flagged at 9.99.
    EXPECT_TRUE(Asymmetry::Of(27.0, 30.0)->Marcada(9.99));
    EXPECT_EQ(Asymmetry::UmbralPorDefecto, 10.0);
}

TEST(AsymmetryTest, KnowsTheLegOfEachSingleLegKind) {
    EXPECT_EQ(Asymmetry::PiernaOf("COUNTER MOVEMENT JUMP PIERNA IZQUIERDA")->lado, Lado::Izquierda);
    EXPECT_EQ(Asymmetry::PiernaOf("DROP JUMP PIERNA DERECHA")->lado, Lado::Derecha);
    // Besides the side, the result carries the two-leg kind to compare with, which is the name
    // without its leg suffix.
    EXPECT_EQ(Asymmetry::PiernaOf("DROP JUMP PIERNA DERECHA")->bilateral, "DROP JUMP");
    EXPECT_FALSE(Asymmetry::PiernaOf("COUNTER MOVEMENT JUMP").has_value());
}

TEST(AsymmetryTest, TextsNameTheStrongerSide) {
    // The decimal commas expected below depend on this locale.
    Quenda::Platform::Locale::SetCurrent("es_ES");
    EXPECT_EQ(Asymmetry::Of(27.0, 30.0, 50.0)->Text(), "Asimetría 10,0 % (más fuerte: derecha)");
    // Equal legs have no stronger side, so the text says so instead of naming one.
    EXPECT_EQ(Asymmetry::Of(30.0, 30.0)->Text(), "Asimetría 0,0 % (iguales)");
    EXPECT_EQ(Asymmetry::Of(27.0, 30.0, 50.0)->DeficitText(), "Déficit bilateral -12,3 %");
    EXPECT_EQ(Asymmetry::Of(27.0, 30.0)->DeficitText(), "Déficit bilateral -");
}

}  // namespace
