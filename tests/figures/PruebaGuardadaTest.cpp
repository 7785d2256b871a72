// SPDX-License-Identifier: GPL-3.0-or-later
#include "figures/PruebaGuardada.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "figures/HistorialRepetidos.h"
#include "figures/SaltosRepetidos.h"
#include "records/GlobalConfiguration.h"

namespace {

using Quenda::Figures::FinPrueba;
using Quenda::Figures::HistorialRepetidos;
using Quenda::Figures::PruebaGuardada;
using Quenda::Figures::Rebote;
using Quenda::Figures::SaltosRepetidos;
using Modo = FinPrueba::Modo;

// Half-second flights and contacts from the first take-off on, as many as the test holds.
std::vector<Rebote> Saltos(int n) {
    // n must be at least 1, since front() on an empty vector is undefined.
    std::vector<Rebote> r(static_cast<std::size_t>(n), Rebote{0.5f, 0.5f});
    // The standing time before the first take-off, made different from the other contacts so that
    // counting it would show in the figures.
    r.front().contacto = 2.0f;
    return r;
}

// A timed test is cut into 5 s windows and the last one stops at the end, so 12 s gives 10–12 s. A
// counted test is cut into fifths, two jumps each for 10.
TEST(PruebaGuardadaTest, TheWindowsAreNamedBySecondsUpToTheEndOrByFifths) {
    struct Case {
        FinPrueba fin;
        int saltos;
        std::vector<std::string> nombres;
    };
    const Case cases[] = {
        {{Modo::Tiempo, 15, false}, 15, {"0–5 s", "5–10 s", "10–15 s"}},
        {{Modo::Tiempo, 12, false}, 12, {"0–5 s", "5–10 s", "10–12 s"}},
        {{Modo::Tiempo, 5, false}, 5, {"0–5 s"}},
        {{Modo::Cantidad, 10, false}, 10, {"1/5", "2/5", "3/5", "4/5", "5/5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fin.Texto());
        const auto r = SaltosRepetidos::Calcular(Saltos(c.saltos), c.fin);
        // The names depend on the mode as well as on the result, so the mode must be the one
        // Calcular was given.
        EXPECT_EQ(PruebaGuardada::Ventanas(r, c.fin.modo), c.nombres);
    }
}

// The tests of an athlete carry their end and, with a weight, the power in W.
TEST(PruebaGuardadaTest, TheHistoryKeepsEachTestsEndAndItsPowerInWattsWithAWeight) {
    std::vector<Quenda::Models::Entrenamiento> rows;
    // The ten rows share athlete, date and kind, which makes them one test; Secuencia numbers the
    // jumps within it.
    for (int i = 0; i < 10; ++i) {
        Quenda::Models::Entrenamiento e;
        e.UsuarioID = 1;
        e.Fecha = 1000;
        e.Secuencia = i + 1;
        e.TipoSalto = Quenda::Configuration::GlobalConfiguration::RepetidosCantidad;
        e.TiempoContacto = i == 0 ? 2.0f : 0.5f;
        e.TiempoVuelo = 0.5f;
        // The end of the test travels in the comment, and is read back below as ten jumps,
        // incomplete.
        e.Comentario = "10 saltos (incompleto)";
        rows.push_back(e);
    }
    // Run without and with a weight: W/kg needs none, watts do.
    for (const std::optional<double> peso : {std::optional<double>(), std::optional<double>(70.0)}) {
        const std::vector<HistorialRepetidos::Prueba> pruebas = HistorialRepetidos::Of(rows, peso);
        ASSERT_EQ(pruebas.size(), 1u);
        EXPECT_EQ(pruebas[0].fin, (FinPrueba{Modo::Cantidad, 10, true}));
        ASSERT_TRUE(pruebas[0].resultado.potencia);
        // g² · 5 · 9,5 / (4 · 10 · 4,5) W/kg; times the weight when there is one.
        const double wkg = 9.81 * 9.81 * 5.0 * 9.5 / (4.0 * 10.0 * 4.5);
        EXPECT_NEAR(*pruebas[0].resultado.potencia, wkg, 1e-9);
        EXPECT_EQ(pruebas[0].resultado.potenciaW.has_value(), peso.has_value());
        if (peso) {
            EXPECT_NEAR(*pruebas[0].resultado.potenciaW, wkg * 70.0, 1e-6);
        }
    }
}

}  // namespace
