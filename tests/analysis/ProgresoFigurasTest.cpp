// SPDX-License-Identifier: GPL-3.0-or-later
// The figures "Progreso" charts besides the height, through the screen's form on a real database
// file: the Sayers power per kilogram and its real change, a repeated-jump kind's tests, the
// asymmetry of each day with both legs and a drop-jump kind's figures by drop height. Days are
// local days, so every case runs in a zone west of UTC and one far east.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analysis/FormProgreso.h"
#include "figures/Asymmetry.h"
#include "figures/FiguresFixture.h"
#include "figures/OptimalDropHeight.h"
#include "platform/controls/Dropdown.h"
#include "platform/controls/InputField.h"
#include "platform/controls/Label.h"
#include "platform/controls/LineChart.h"
#include "platform/controls/RectBox.h"
#include "platform/locale/TimeZone.h"
#include "platform/runtime/Runtime.h"
#include "platform/settings/SettingsStore.h"
#include "records/AlturaCaida.h"
#include "records/GlobalConfiguration.h"
#include "shell/DatabaseComponent.h"

namespace {

using namespace Quenda;
using Analysis::FormProgreso;
using Figura = FormProgreso::Figura;
using Platform::DateTime;
using Platform::TimeZone;

constexpr int kCmj = 3;
constexpr int kDropJump = 4;
constexpr int kCmjDerecha = 6;
constexpr int kRepetidosTiempo = 9;

class ProgresoFiguras : public Quenda::Testing::FiguresFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        FiguresFixture::SetUp();
        TimeZone::SetCurrent(GetParam());
        Platform::SettingsStore::SetCurrent(std::make_unique<Platform::SettingsStore>());
        lista = AddLista("Juveniles");
        ana = AddUsuario(lista, "Pérez", "Ana");
    }
    void TearDown() override {
        Platform::Runtime::ResetForTests();
        FiguresFixture::TearDown();
    }

    static std::int64_t At(int day, int hour, int minute = 0) {
        return TimeZone::ToUtc(DateTime(2025, 3, day, hour, minute, 0));
    }
    void SetPeso(std::int32_t usuario, double kg) {
        db->execute("update \"Usuario\" set \"Peso\" = ? where \"ID\" = ?", {kg, std::int64_t{usuario}});
    }

    // The screen's form on the database file, opened on Ana, drawing March 2025 in the kind and
    // figure given.
    FormProgreso& Show(int kind, int figura = 0) {
        Platform::SettingsStore::Current().SetInt("Usuario", ana);
        Platform::Runtime::ResetForTests();
        Platform::Runtime::Instance().RegisterScreen("Progreso", [this](Platform::ScreenObject& root) {
            root.AddComponent<DatabaseComponent>().Open(folder / "quenda.db");
            form = &root.AddComponent<FormProgreso>();
            form->listaDropdown = root.AddChild("listaDropdown").AddComponent<Platform::Dropdown>();
            form->usuarioDropdown = root.AddChild("usuarioDropdown").AddComponent<Platform::Dropdown>();
            auto& salto = root.AddChild("saltoDropdown").AddComponent<Platform::Dropdown>();
            for (const auto& s : Configuration::GlobalConfiguration::Saltos()) salto.AddOptions({s.name});
            form->saltoDropdown = salto;
            form->figuraDropdown = root.AddChild("figuraDropdown").AddComponent<Platform::Dropdown>();
            form->desde = root.AddChild("desde").AddComponent<Platform::InputField>();
            form->hasta = root.AddChild("hasta").AddComponent<Platform::InputField>();
            form->chart = root.AddChild("chart").AddComponent<Platform::LineChart>();
            form->cambio = root.AddChild("cambio").AddComponent<Platform::Label>();
            form->cambioReal = root.AddChild("cambioReal").AddComponent<Platform::Label>();
            form->asimetria = root.AddChild("asimetria").AddComponent<Platform::RectBox>();
            form->mensaje = root.AddChild("mensaje").AddComponent<Platform::Label>();
        });
        Platform::Runtime::Instance().LoadScreen("Progreso");
        Platform::Runtime::Instance().Frame(0.25f);
        EXPECT_EQ(form->usuarioId(), ana);
        form->saltoDropdown->SetValueWithoutNotify(kind);
        form->ElegirSalto();
        form->figuraDropdown->SetValueWithoutNotify(figura);
        form->desde->SetTextWithoutNotify("01/03/2025");
        form->hasta->SetTextWithoutNotify("31/03/2025");
        form->Mostrar();
        EXPECT_EQ(form->mensaje->text, "");
        return *form;
    }
    const Platform::LineChart::Series& Serie(int index) const { return form->chart->series()[static_cast<std::size_t>(index)]; }
    Platform::Label* AsimetriaLine(const std::string& name) const {
        Platform::ScreenObject* line = form->asimetria->gameObject().Find(name);
        return line != nullptr && line->activeSelf() ? line->GetComponent<Platform::Label>() : nullptr;
    }

    std::int32_t lista = 0;
    std::int32_t ana = 0;
    FormProgreso* form = nullptr;
};

// The Sayers CMJ estimate per kilogram: P/m = (51,9 · h + 48,9 · m − 2007) / m; at 70 kg each cm
// is 51,9 / 70 = 0,7414 W/kg. Ana's first day (late in the evening): 32, 33, 34 cm, so her typical
// error is the spread of three trials 1 cm apart, exactly 0,7414 W/kg. Her second day's best of
// 35 cm changes by that much: equal to the typical error, within the error. Her third day's
// 35,25 cm changes by 1,25 cm = 0,93 W/kg, above it and above the smallest worthwhile change:
// Ana 35,25 cm and Bea 35 cm, both 70 kg, 0,2 × 0,25 · 0,7414 / √2 = 0,03 W/kg. Carla, without a
// weight, counts for none.
TEST_P(ProgresoFiguras, PowerPerKilogramAndItsRealChangeAtTheTypicalError) {
    const std::int32_t bea = AddUsuario(lista, "Ruiz", "Bea");
    const std::int32_t carla = AddUsuario(lista, "Soto", "Carla");
    SetPeso(ana, 70.0);
    SetPeso(bea, 70.0);
    const char* cmj = "COUNTER MOVEMENT JUMP";
    ASSERT_TRUE(db->insertAll(std::vector<Models::Entrenamiento>{
        Jump(ana, At(1, 23, 30), cmj, 32.0f), Jump(ana, At(1, 23, 40), cmj, 33.0f), Jump(ana, At(1, 23, 50), cmj, 34.0f),
        Jump(ana, At(3, 0, 10), cmj, 35.0f), Jump(ana, At(5, 10), cmj, 35.25f),
        Jump(bea, At(5, 11), cmj, 35.0f), Jump(carla, At(5, 12), cmj, 50.0f)}));
    const FormProgreso& shown = Show(kCmj, 1);
    ASSERT_EQ(shown.figura(), Figura::Potencia);
    EXPECT_EQ(shown.cambioReal->text,
              "Error típico 0,74 W/kg (de 1 día con dos saltos o más, los 3 mejores de cada uno) · cambio mínimo "
              "importante 0,03 W/kg (0,2 × DE de la mejor potencia pico Sayers en W/kg de 2 deportistas con peso)\n"
              "03/03/25: mejor +0,74 W/kg · dentro del error\n"
              "05/03/25: mejor +0,93 W/kg · cambio real");
    // Best 45,437 W/kg (34 cm) to 46,364 (35,25 cm): +2,0 %; mean 44,696 (33 cm) to 46,364: +3,7 %.
    EXPECT_EQ(shown.cambio->text, "Del primer al último día (3 días): mejor +0,93 W/kg (+2,0 %) · media +1,67 W/kg (+3,7 %)");
    ASSERT_EQ(shown.chart->series().size(), 2u);
    ASSERT_EQ(shown.chart->slotCount(), 31);
    EXPECT_NEAR(*Serie(0).values[0], 3180.6 / 70.0, 1e-9) << "the first day's best, 34 cm";
    EXPECT_FALSE(Serie(0).values[1].has_value()) << "a day without jumps is a gap";
    EXPECT_NEAR(*Serie(1).values[0], 3128.7 / 70.0, 1e-9) << "the first day's mean, 33 cm";
    EXPECT_NE(shown.chart->axisTitle->find("W/kg"), std::string::npos);
}

// The smallest worthwhile change decides when it is the larger: Ana's trials of 30 and 30 cm give
// a typical error of 0; Bea's best of 48 cm at 60 kg is 56,97 W/kg against Ana's 33 cm at 70 kg,
// 44,696 W/kg, so 0,2 × 12,274 / √2 = 1,74 W/kg. A change of 1 cm (0,74 W/kg) is within it, one of
// 3 cm (2,22 W/kg) beyond. In W the two athletes' bests would be 3129 and 3418 W: a different
// worthwhile change, so the per-kilogram figure is the one compared.
TEST_P(ProgresoFiguras, PowerRealChangeAtTheSmallestWorthwhileChange) {
    const std::int32_t bea = AddUsuario(lista, "Ruiz", "Bea");
    SetPeso(ana, 70.0);
    SetPeso(bea, 60.0);
    const char* cmj = "COUNTER MOVEMENT JUMP";
    ASSERT_TRUE(db->insertAll(std::vector<Models::Entrenamiento>{
        Jump(ana, At(1, 23, 50), cmj, 30.0f), Jump(ana, At(1, 23, 55), cmj, 30.0f), Jump(ana, At(2, 0, 5), cmj, 31.0f),
        Jump(ana, At(4, 10), cmj, 33.0f), Jump(bea, At(4, 11), cmj, 48.0f)}));
    const FormProgreso& shown = Show(kCmj, 1);
    EXPECT_EQ(shown.cambioReal->text,
              "Error típico 0,00 W/kg (de 1 día con dos saltos o más, los 3 mejores de cada uno) · cambio mínimo "
              "importante 1,74 W/kg (0,2 × DE de la mejor potencia pico Sayers en W/kg de 2 deportistas con peso)\n"
              "02/03/25: mejor +0,74 W/kg · dentro del error\n"
              "04/03/25: mejor +2,22 W/kg · cambio real");
}

TEST_P(ProgresoFiguras, PowerWithoutAWeightSaysSo) {
    ASSERT_TRUE(db->insertAll(std::vector<Models::Entrenamiento>{Jump(ana, At(2, 10), "SQUAT JUMP", 30.0f),
                                                                 Jump(ana, At(3, 10), "SQUAT JUMP", 31.0f)}));
    const FormProgreso& shown = Show(1, 1);
    EXPECT_EQ(shown.cambio->text, "Potencia pico (Sayers, SJ): sin peso (el deportista no tiene peso guardado)");
    EXPECT_EQ(shown.cambioReal->text, "");
    EXPECT_FALSE(shown.chart->HasValues());
    EXPECT_NE(shown.chart->emptyText->find("Sin peso"), std::string::npos);
}

// The height view keeps its wording: the change in cm against the heights' typical error.
TEST_P(ProgresoFiguras, TheHeightViewComparesHeights) {
    ASSERT_TRUE(db->insertAll(std::vector<Models::Entrenamiento>{
        Jump(ana, At(1, 23, 50), "SQUAT JUMP", 30.0f), Jump(ana, At(1, 23, 55), "SQUAT JUMP", 32.0f),
        Jump(ana, At(2, 0, 5), "SQUAT JUMP", 33.0f)}));
    const FormProgreso& shown = Show(1, 0);
    // Trials 32 and 30: √((1² + 1²) / 1) = 1,41 cm.
    EXPECT_EQ(shown.cambioReal->text,
              "Error típico 1,41 cm (de 1 día con dos saltos o más, los 3 mejores de cada uno) · cambio mínimo "
              "importante - (0,2 × DE de la mejor altura de 1 deportista)\n"
              "02/03/25: mejor +1,00 cm · dentro del error");
    EXPECT_EQ(shown.chart->axisTitle.get(), "Altura (cm) por día de test");
}

// Two 15 s tests of 0,5 s flights and contacts (h = 9,81 · 0,5² / 8 = 30,66 cm, RSI 0,6131; the
// Bosco power 24,06 W/kg; the windows alike, so no fatigue), then one with 0,25 s contacts.
TEST_P(ProgresoFiguras, RepeatedJumpTestsAsAChartOfTheChosenFigure) {
    auto test = [&](std::int64_t fecha, float contacto) {
        std::vector<Models::Entrenamiento> run;
        for (int i = 0; i < 15; ++i) {
            Models::Entrenamiento e;
            e.UsuarioID = ana;
            e.Fecha = fecha;
            e.TipoSalto = Configuration::GlobalConfiguration::RepetidosTiempo;
            e.SetMedicion(2, i == 0 ? 2.0f : contacto, 0.5f);
            e.Secuencia = i + 1;
            e.Comentario = "15 s";
            run.push_back(e);
        }
        ASSERT_TRUE(db->insertAll(run));
    };
    test(At(1, 10), 0.5f);
    test(At(3, 23, 30), 0.5f);
    test(At(7, 10), 0.25f);
    struct Case {
        int figura;
        Figura expected;
        double first;
    };
    const Case cases[] = {{0, Figura::RsiMedio, 0.6131}, {1, Figura::PotenciaRepetidos, 24.06}, {2, Figura::Fatiga, 0.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.figura);
        const FormProgreso& shown = Show(kRepetidosTiempo, c.figura);
        ASSERT_EQ(shown.figura(), c.expected);
        ASSERT_EQ(shown.chart->slotCount(), 3) << "one slot per test";
        EXPECT_EQ(shown.chart->labels()[1], "03/03/25 23:30");
        ASSERT_EQ(shown.chart->series().size(), 1u);
        EXPECT_NEAR(*Serie(0).values[0], c.first, 0.005);
        EXPECT_NEAR(*Serie(0).values[1], c.first, 0.005);
        EXPECT_EQ(Serie(0).name, FormProgreso::FiguraText(c.expected));
        EXPECT_NE(shown.cambio->text.get().find("03/03/25 23:30: RSI medio 0,61"), std::string::npos) << shown.cambio->text.get();
        EXPECT_EQ(shown.cambioReal->text, "");
    }
    // Shorter contacts: RSI 0,3066 / 0,25 = 1,23.
    Show(kRepetidosTiempo, 0);
    EXPECT_NEAR(*Serie(0).values[2], 1.2263, 0.005);
}

// Right leg 36 and left 30 cm late on 1 March: 100 · 6 / 36 = 16,7 %, above the default 10 %;
// 32 and 30 on the 2nd: 6,25 %; the 4th has the left leg only.
TEST_P(ProgresoFiguras, AsymmetryOfEachDayWithBothLegsOrangeAboveTheThreshold) {
    ASSERT_TRUE(db->insertAll(std::vector<Models::Entrenamiento>{
        Jump(ana, At(1, 23, 30), "COUNTER MOVEMENT JUMP PIERNA IZQUIERDA", 30.0f),
        Jump(ana, At(1, 23, 45), "COUNTER MOVEMENT JUMP PIERNA DERECHA", 36.0f),
        Jump(ana, At(2, 0, 5), "COUNTER MOVEMENT JUMP PIERNA DERECHA", 32.0f),
        Jump(ana, At(2, 0, 10), "COUNTER MOVEMENT JUMP PIERNA IZQUIERDA", 30.0f),
        Jump(ana, At(4, 10), "COUNTER MOVEMENT JUMP PIERNA IZQUIERDA", 31.0f)}));
    Show(kCmjDerecha);
    EXPECT_TRUE(form->asimetria->gameObject().activeSelf());
    ASSERT_NE(AsimetriaLine("titulo"), nullptr);
    EXPECT_EQ(AsimetriaLine("titulo")->text, "Asimetría por día con ambas piernas (naranja: por encima de 10 %)");
    ASSERT_NE(AsimetriaLine("01"), nullptr);
    ASSERT_NE(AsimetriaLine("02"), nullptr);
    EXPECT_EQ(AsimetriaLine("03"), nullptr);
    EXPECT_EQ(AsimetriaLine("01")->text, "01/03/25: Asimetría 16,7 % (más fuerte: derecha) · Déficit bilateral -");
    EXPECT_EQ(AsimetriaLine("01")->color, FormProgreso::ColorAsimetriaMarcada);
    EXPECT_EQ(AsimetriaLine("02")->text, "02/03/25: Asimetría 6,3 % (más fuerte: derecha) · Déficit bilateral -");
    EXPECT_EQ(AsimetriaLine("02")->color, Platform::Color::Black());

    // A threshold of 20 % leaves both days unmarked; a kind without single-leg variants hides it.
    Platform::SettingsStore::Current().SetInt(Figures::Asymmetry::UmbralKey, 20);
    Show(kCmjDerecha);
    EXPECT_EQ(AsimetriaLine("01")->color, Platform::Color::Black());
    Show(1);
    EXPECT_FALSE(form->asimetria->gameObject().activeSelf());
}

// Runs at 20, 40 and 60 cm on several days (contact 0,2 s, 0,2 s and 0,25 s): RSI 0,26 / 0,2 = 1,30,
// 0,30 / 0,2 = 1,50 and 0,28 / 0,25 = 1,12, so 40 cm is the optimal drop height; a run without a
// stored height counts for none.
TEST_P(ProgresoFiguras, DropJumpsByDropHeightMarkTheOptimalOne) {
    const char* dj = "DROP JUMP";
    ASSERT_TRUE(db->insertAll(std::vector<Models::Entrenamiento>{
        Jump(ana, At(1, 23, 30), dj, 26.0f, 0.2f), Jump(ana, At(1, 23, 30), dj, 25.0f, 0.2f, 2),
        Jump(ana, At(3, 10), dj, 30.0f, 0.2f), Jump(ana, At(5, 10), dj, 28.0f, 0.25f),
        Jump(ana, At(6, 10), dj, 40.0f, 0.2f)}));
    ASSERT_TRUE(Models::AlturaCaida::Guardar(*db, ana, At(1, 23, 30), 20.0f));
    ASSERT_TRUE(Models::AlturaCaida::Guardar(*db, ana, At(3, 10), 40.0f));
    ASSERT_TRUE(Models::AlturaCaida::Guardar(*db, ana, At(5, 10), 60.0f));
    const FormProgreso& rsi = Show(kDropJump, 1);
    ASSERT_EQ(rsi.figura(), Figura::CaidaRsi);
    EXPECT_EQ(rsi.chart->labels(), (std::vector<std::string>{"20 cm", "40 cm (óptima)", "60 cm"}));
    ASSERT_EQ(rsi.chart->series().size(), 1u);
    EXPECT_NEAR(*Serie(0).values[0], 1.30, 1e-6);
    EXPECT_NEAR(*Serie(0).values[1], 1.50, 1e-6);
    EXPECT_NEAR(*Serie(0).values[2], 1.12, 1e-6);
    EXPECT_EQ(rsi.cambio->text, "En las fechas elegidas: altura óptima de caída 40 cm (RSI 1,50 · 30,00 cm)");
    const FormProgreso& altura = Show(kDropJump, 2);
    ASSERT_EQ(altura.figura(), Figura::CaidaAltura);
    EXPECT_EQ(*Serie(0).values[0], 26.0);
    EXPECT_EQ(*Serie(0).values[2], 28.0);
}

TEST_P(ProgresoFiguras, OneDropHeightHasNoOptimum) {
    ASSERT_TRUE(db->insert(Jump(ana, At(3, 10), "DROP JUMP", 30.0f, 0.2f)));
    ASSERT_TRUE(Models::AlturaCaida::Guardar(*db, ana, At(3, 10), 40.0f));
    const FormProgreso& shown = Show(kDropJump, 1);
    EXPECT_FALSE(shown.chart->HasValues());
    EXPECT_EQ(shown.cambio->text, "Altura óptima de caída: hacen falta saltos a dos alturas de caída o más.");
}

INSTANTIATE_TEST_SUITE_P(Zones, ProgresoFiguras,
                         ::testing::Values("America/Argentina/Buenos_Aires", "Pacific/Auckland"),
                         [](const auto& info) {
                             std::string name = info.param;
                             for (char& c : name) {
                                 if (c == '/') c = '_';
                             }
                             return name;
                         });

TEST(ProgresoFigurasOfrecidas, EachKindOffersItsFigures) {
    const auto& saltos = Configuration::GlobalConfiguration::Saltos();
    struct Case {
        std::size_t kind;
        std::vector<Figura> figuras;
    };
    const Case cases[] = {
        {0, {Figura::Altura, Figura::Potencia}},  // ABALAKOK
        {kCmjDerecha, {Figura::Altura, Figura::Potencia}},
        {kDropJump, {Figura::Altura, Figura::CaidaRsi, Figura::CaidaAltura}},
        {8, {Figura::Altura, Figura::CaidaRsi, Figura::CaidaAltura}},  // DROP JUMP PIERNA DERECHA
        {kRepetidosTiempo, {Figura::RsiMedio, Figura::PotenciaRepetidos, Figura::Fatiga}},
        {10, {Figura::RsiMedio, Figura::PotenciaRepetidos, Figura::Fatiga}},
    };
    for (const Case& c : cases) EXPECT_EQ(FormProgreso::FigurasDe(saltos[c.kind]), c.figuras) << saltos[c.kind].name;
}

}  // namespace
