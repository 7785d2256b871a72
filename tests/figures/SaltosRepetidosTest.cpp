// SPDX-License-Identifier: GPL-3.0-or-later
#include "figures/SaltosRepetidos.h"

#include <gtest/gtest.h>

namespace {

using Quenda::Figures::FinPrueba;
using Quenda::Figures::Rebote;
using Quenda::Figures::SaltosRepetidos;
using Modo = FinPrueba::Modo;

// Jumps as the mat sends them until the test takes no more: the way the engine fills a test.
std::vector<Rebote> Dentro(const std::vector<Rebote>& lineas, const FinPrueba& fin) {
    std::vector<Rebote> dentro;
    // Seconds since the first take-off, which is also when the last accepted jump landed.
    double reloj = 0.0;
    for (const Rebote& r : lineas) {
        // Terminada asks whether the test is already over, Cabe whether this jump still fits. The
        // loop stops at the first refusal, so a shorter jump arriving later cannot slip in.
        if (SaltosRepetidos::Terminada(fin, reloj, dentro.size()) || !SaltosRepetidos::Cabe(fin, reloj, dentro.size(), r)) break;
        // The first contact comes before the first take-off, where the clock starts, so it adds no
        // time.
        reloj += (dentro.empty() ? 0.0 : r.contacto) + r.vuelo;
        dentro.push_back(r);
    }
    return dentro;
}

std::vector<Rebote> Iguales(int n, float contacto, float vuelo, float primerContacto = 2.0f) {
    std::vector<Rebote> r(static_cast<std::size_t>(n), Rebote{contacto, vuelo});
    // n may be 0 here, and front() needs an element.
    if (!r.empty()) r.front().contacto = primerContacto;
    return r;
}

TEST(SaltosRepetidosTest, BoscoFifteenSecondsOfHalfSecondJumps) {
    const FinPrueba fin{Modo::Tiempo, 15, false};
    // The 16th would land at 15.5 s: past the limit, not part of the test.
    const std::vector<Rebote> rebotes = Dentro(Iguales(20, 0.5f, 0.5f), fin);
    // Landings come at 0.5, 1.5 and so on up to 14.5 s for the 15th jump.
    ASSERT_EQ(rebotes.size(), 15u);
    const auto r = SaltosRepetidos::Calcular(rebotes, fin, 70.0);
    EXPECT_EQ(r.saltos, 15);
    // A timed test lasts its set time, not the 14.5 s of the last landing. The contact time in the
    // power formula is therefore 15 − 7.5 = 7.5 s.
    EXPECT_DOUBLE_EQ(r.duracion, 15.0);
    ASSERT_TRUE(r.potencia);
    EXPECT_NEAR(*r.potencia, 24.06, 0.005);  // 9.81² · 7.5 · 15 / (4 · 15 · 7.5)
    ASSERT_TRUE(r.potenciaW);
    EXPECT_NEAR(*r.potenciaW, 24.059 * 70.0, 0.05);
    // Height is 1.226 · 0.5² = 0.3065 m, and over a contact of 0.5 s that is an RSI of 0.613.
    EXPECT_NEAR(r.alturaMedia, 30.65, 1e-4);
    EXPECT_NEAR(r.vueloMedio, 0.5, 1e-6);
    EXPECT_NEAR(r.contactoMedio, 0.5, 1e-6);
    EXPECT_NEAR(r.rsiMedio, 0.613, 1e-6);
    EXPECT_NEAR(r.rsiMejor, 0.613, 1e-6);
    // Windows of 5 s with five landings in each; all give the same power, hence a fatigue of 0.
    ASSERT_EQ(r.ventanas.size(), 3u);
    for (const auto& v : r.ventanas) {
        EXPECT_EQ(v.saltos, 5);
        EXPECT_NEAR(v.potencia, 24.059, 0.001);
    }
    EXPECT_NEAR(*r.fatigaPotencia, 0.0, 1e-9);
    // The 10/5 index belongs to tests of ten jumps, so a 15 s test has none.
    EXPECT_FALSE(r.rsi105);
    EXPECT_FALSE(r.incompleto);
    EXPECT_FALSE(SaltosRepetidos::Calcular(rebotes, fin).potenciaW);
}

TEST(SaltosRepetidosTest, TheLimitFallsInsideARebound) {
    const struct {
        const char* nombre;
        std::vector<Rebote> lineas;
        std::size_t dentro;
    } cases[] = {
        // Landings at 0.6, 1.6, ... 4.6; the next lands at 5.6.
        {"en el vuelo", Iguales(8, 0.4f, 0.6f), 5u},
        // Landings at 0.5 ... 4.5; the next contact starts before the limit and its flight crosses it.
        {"en el contacto", Iguales(8, 0.5f, 0.5f), 5u},
        // Landings at 1.25, 2.5, 3.75, 5.0: the fourth lands on the limit and is in.
        {"justo en el límite", Iguales(8, 0.5f, 0.75f), 4u},
    };
    const FinPrueba fin{Modo::Tiempo, 5, false};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nombre);
        const auto rebotes = Dentro(c.lineas, fin);
        EXPECT_EQ(rebotes.size(), c.dentro);
        // Aterrizaje gives the landing time of the jump at an index, counted from the first
        // take-off.
        EXPECT_LE(SaltosRepetidos::Aterrizaje(rebotes, rebotes.size() - 1), 5.0);
        // The duration is the full 5 s even where the last landing is earlier, such as 4.6 s in
        // the first case.
        EXPECT_DOUBLE_EQ(SaltosRepetidos::Calcular(rebotes, fin).duracion, 5.0);
    }
}

TEST(SaltosRepetidosTest, TheFirstContactIsNeverPartOfTheTest) {
    const FinPrueba fin{Modo::Tiempo, 5, false};
    // The values run from no contact at all to one longer than the whole test; the jumps accepted
    // and every figure must stay the same.
    for (float primero : {0.0f, 0.2f, 3.0f, 9.9f}) {
        SCOPED_TRACE(primero);
        const auto rebotes = Dentro(Iguales(8, 0.4f, 0.6f, primero), fin);
        ASSERT_EQ(rebotes.size(), 5u);
        const auto r = SaltosRepetidos::Calcular(rebotes, fin);
        EXPECT_NEAR(r.contactoMedio, 0.4, 1e-6);
        EXPECT_NEAR(r.rsiMedio, 1.226 * 0.36 / 0.4, 1e-6);
        // Five flights make 3.0 s, and the other 2.0 s of the test count as contact: about 36.1
        // W/kg.
        EXPECT_NEAR(*r.potencia, 9.81 * 9.81 * 3.0 * 5.0 / (4.0 * 5.0 * 2.0), 1e-4);
    }
}

TEST(SaltosRepetidosTest, ACountTestIsSplitIntoFifthsForTheFatigueIndex) {
    std::vector<Rebote> rebotes;
    // Flights fall in pairs, so each fifth holds two equal jumps and its figures can be worked by
    // hand.
    for (float vuelo : {0.60f, 0.60f, 0.55f, 0.55f, 0.50f, 0.50f, 0.45f, 0.45f, 0.40f, 0.40f}) rebotes.push_back({0.2f, vuelo});
    rebotes.front().contacto = 3.0f;
    const auto r = SaltosRepetidos::Calcular(rebotes, FinPrueba{Modo::Cantidad, 10, false});
    // A counted test has no set time: it lasts its flights, 5.0 s, plus the nine contacts after
    // the first take-off, 6.8 s in all.
    EXPECT_NEAR(r.duracion, 5.0 + 9 * 0.2, 1e-5);
    ASSERT_EQ(r.ventanas.size(), 5u);
    // First fifth: Tf 1.2 s and two contacts of 0.2 s (the standing one replaced by the fifth's
    // mean); last: Tf 0.8 s and two contacts; two jumps each.
    EXPECT_NEAR(r.ventanas.front().potencia, 9.81 * 9.81 * 1.2 * 1.6 / (8 * 0.4), 1e-3);
    EXPECT_NEAR(r.ventanas.back().potencia, 9.81 * 9.81 * 0.8 * 1.2 / (8 * 0.4), 1e-3);
    // Fatigue is the percentage lost from the first window to the last. The common factor g²
    // cancels, leaving 1.2 · 1.6 / 3.2 = 0.6 against 0.8 · 1.2 / 3.2 = 0.3, a loss of 50 %.
    EXPECT_NEAR(*r.fatigaPotencia, 100.0 * (1.0 - 0.3 / 0.6), 1e-3);
    // Equal rebounds tire nothing, whatever the standing contact was.
    const auto iguales = SaltosRepetidos::Calcular(Iguales(10, 0.2f, 0.5f, 3.0f), FinPrueba{Modo::Cantidad, 10, false});
    EXPECT_NEAR(*iguales.fatigaPotencia, 0.0, 1e-9);
    EXPECT_NEAR(*iguales.potencia, 9.81 * 9.81 * 5.0 * 6.8 / (4 * 10 * 1.8), 1e-3);
    // Height grows with the square of the flight time, so 0.60 s falling to 0.40 s loses 55.6 % of
    // it.
    EXPECT_NEAR(*r.fatigaAltura, 100.0 * (1.0 - 0.16 / 0.36), 1e-3);
}

TEST(SaltosRepetidosTest, TenFiveTakesTheFiveBestRebounds) {
    const double h = 0.3065;  // m, 0.5 s of flight
    const struct {
        const char* nombre;
        std::vector<float> contactos;  // of rebounds 2 to 10
        double rsi105;
        // Set when one of the five chosen rebounds has a long contact. In these cases 0.25 s is
        // not long and 0.26 s is; the 0.30 and 0.40 s of the first case fall outside the best five
        // and do not count.
        bool largo;
    } cases[] = {
        {"empates en el quinto puesto", {0.20f, 0.25f, 0.20f, 0.25f, 0.20f, 0.25f, 0.20f, 0.30f, 0.40f}, h * (4 / 0.20 + 1 / 0.25) / 5, false},
        {"todos iguales", {0.20f, 0.20f, 0.20f, 0.20f, 0.20f, 0.20f, 0.20f, 0.20f, 0.20f}, h / 0.20, false},
        {"un contacto largo entre los mejores", {0.20f, 0.20f, 0.30f, 0.20f, 0.20f, 0.26f, 0.30f, 0.30f, 0.30f}, h * (4 / 0.20 + 1 / 0.26) / 5, true},
        {"el primer contacto no cuenta", {0.30f, 0.30f, 0.30f, 0.30f, 0.30f, 0.30f, 0.30f, 0.30f, 0.30f}, h / 0.30, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nombre);
        std::vector<Rebote> rebotes{{0.05f, 0.5f}};  // a first contact that would be the best RSI
        // Every flight is equal, so the shortest contacts give the best RSI. In the first case
        // four contacts of 0.20 s and one of the three tied at 0.25 s are averaged: 0.3065 · (4 ·
        // 5 + 4) / 5 = 1.471.
        for (float contacto : c.contactos) rebotes.push_back({contacto, 0.5f});
        const auto r = SaltosRepetidos::Calcular(rebotes, FinPrueba{Modo::Cantidad, 10, false});
        ASSERT_TRUE(r.rsi105);
        EXPECT_NEAR(*r.rsi105, c.rsi105, 1e-5);
        EXPECT_EQ(r.rsi105ContactoLargo, c.largo);
    }
    // Twelve jumps give no index, even though there are enough rebounds to choose five from.
    EXPECT_FALSE(SaltosRepetidos::Calcular(Iguales(12, 0.2f, 0.5f), FinPrueba{Modo::Cantidad, 12, false}).rsi105);
}

TEST(SaltosRepetidosTest, ATestWithADeletedReboundSaysItIsNotWhole) {
    const FinPrueba fin{Modo::Tiempo, 5, true};
    std::vector<Rebote> rebotes = Iguales(5, 0.4f, 0.6f);
    // Takes out the third of five jumps, as if it had been deleted from a saved test.
    rebotes.erase(rebotes.begin() + 2);
    const auto r = SaltosRepetidos::Calcular(rebotes, fin);
    EXPECT_TRUE(r.incompleto);
    EXPECT_EQ(r.saltos, 4);
    EXPECT_DOUBLE_EQ(r.duracion, 5.0);
    // The duration is still 5 s, so the time of the deleted jump counts as contact: 5 − 4 · 0.6 =
    // 2.6 s.
    EXPECT_NEAR(*r.potencia, 9.81 * 9.81 * 2.4 * 5.0 / (4.0 * 4.0 * 2.6), 1e-4);
}

TEST(SaltosRepetidosTest, NoPowerWhereTheEquationHasNoValue) {
    // The arguments are total flight, duration and number of jumps. A flight as long as the test
    // leaves no contact to divide by, no jumps also makes the divisor zero, and no flight means no
    // power.
    EXPECT_FALSE(SaltosRepetidos::PotenciaBosco(5.0, 5.0, 10));
    EXPECT_FALSE(SaltosRepetidos::PotenciaBosco(1.0, 5.0, 0));
    EXPECT_FALSE(SaltosRepetidos::PotenciaBosco(0.0, 5.0, 3));
    // An empty list must be accepted, though there is no first jump to leave out.
    const auto vacio = SaltosRepetidos::Calcular({}, FinPrueba{});
    EXPECT_EQ(vacio.saltos, 0);
    EXPECT_FALSE(vacio.potencia);
}

}  // namespace
