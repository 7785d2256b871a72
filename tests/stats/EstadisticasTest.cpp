// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/controls/BarAnimation.h"
#include "platform/controls/BarChart.h"
#include "platform/controls/Dropdown.h"
#include "platform/controls/Label.h"
#include "platform/locale/TimeZone.h"
#include "records/AlturaCaida.h"
#include "records/DateTimeExtend.h"
#include "records/GlobalConfiguration.h"
#include "stats/CalendarEstadisticas.h"
#include "stats/FormChart.h"
#include "stats/FormEstadisticas.h"
#include "stats/StatsFixture.h"

namespace Quenda::Testing {
namespace {

using Platform::BarChart;
using Platform::DateTime;
using Platform::Label;
using Platform::ScreenObject;

// Builds the statistics screen on a test database and checks what it works out from the stored
// jumps: means, leg asymmetry, best drop height, figures of repeated-jump tests and the chart.
// Rows and settings go in first, Build loads the screen, Pick and PickSalto choose range and kind,
// and GetEstadisticas opens the success or the error panel. The chart draws on later frames, so
// tests run frames before reading bars, and Close hides both panels before a further computation.
// Database rows outlive a runtime reset, so loops that count jumps clear the table themselves.
class EstadisticasTest : public StatsTest {
protected:
    // Store the athlete, the jumps and the settings before calling this: the frame at its end
    // already lets the controller read them, fill the name labels and mark the days. The onPick
    // listeners are added while loading, so the first start and end, reported with no day picked,
    // are caught in desde and hasta.
    void Build() {
        Load([this](ScreenObject& root) {
            AddDatabase(root);
            auto& controller = root.AddComponent<CalendarEstadisticas>();
            calendar = &AddCalendar(root, false);
            controller.calendar = *calendar;
            for (const char* name : {"usuario1", "usuario2"}) {
                auto& label = root.AddChild(name).AddComponent<Label>();
                label.text = "Deportista";
                controller.userLabels.emplace_back(label);
            }
            ScreenObject& success = root.AddChild("modalSuccess");
            // This panel and modalError both start hidden, and GetEstadisticas decides which one
            // opens. The chart sits in this one, so it is drawn when the panel is shown.
            success.SetActive(false);
            form = &success.AddComponent<FormEstadisticas>();
            form->cantidad = success.AddChild("cantidad").AddComponent<Label>();
            form->altura = success.AddChild("altura").AddComponent<Label>();
            form->velocidad = success.AddChild("velocidad").AddComponent<Label>();
            form->tiempoVuelo = success.AddChild("tiempoVuelo").AddComponent<Label>();
            form->tiempoContacto = success.AddChild("tiempoContacto").AddComponent<Label>();
            form->tiempoTotal = success.AddChild("tiempoTotal").AddComponent<Label>();
            form->indiceQ = success.AddChild("indiceQ").AddComponent<Label>();
            ScreenObject& chartObject = success.AddChild("chart");
            chart = &chartObject.AddComponent<BarChart>();
            chartObject.AddComponent<Platform::BarAnimation>();
            formChart = &success.AddComponent<FormChart>();
            formChart->chart = *chart;
            error = &root.AddChild("modalError");
            error->SetActive(false);
            controller.modalSuccess = *form;
            controller.modalError = *error;
            controller.formChart = *formChart;
            asimetria = &success.AddChild("asimetria").AddComponent<Label>();
            controller.asimetria = *asimetria;
            alturaOptima = &success.AddChild("alturaOptima").AddComponent<Label>();
            controller.alturaOptima = *alturaOptima;
            // The jump means in cifras and the test figures in repetidos take turns: a
            // repeated-jump kind shows the second and hides the first.
            cifras = &success.AddChild("Cifras");
            controller.cifras = *cifras;
            repetidos = &success.AddChild("repetidos");
            repetidos->SetActive(false);
            controller.repetidos = *repetidos;
            // The picker has a row of its own, so hiding the row takes the picker away with it
            // when there is no test to choose.
            ScreenObject& fila = repetidos->AddChild("Fila prueba");
            pruebaDropdown = &fila.AddChild("pruebaDropdown").AddComponent<Platform::Dropdown>();
            pruebaDropdown->onValueChanged.Add([&controller](int index) { controller.PickPrueba(index); });
            controller.pruebaDropdown = *pruebaDropdown;
            for (std::size_t i = 0; i < 2; ++i) {
                resultado[i] = &repetidos->AddChild("resultado" + std::to_string(i + 1)).AddComponent<Label>();
                controller.resultadoPrueba[i] = *resultado[i];
            }
            ScreenObject& valor = success.AddChild("ValorGrafico");
            formChart->tituloLabel = valor.AddChild("chartTitulo").AddComponent<Label>();
            cambiarValor = &valor.AddChild("btnCambiarValor");
            formChart->cambiarValor = *cambiarValor;
            controller.onPickDesde.Add([this](const std::string& text) { desde = text; });
            controller.onPickHasta.Add([this](const std::string& text) { hasta = text; });
            controller.onPickSalto.Add([this](const std::string& text) { salto = text; });
            calendar->onSelectedDay.Add(
                [&controller](Extra::DayOfCalendar& day, bool on) { controller.SelectFecha(day, on); });
            this->controller = &controller;
        });
        Frames(1);
    }

    // Picks a day of the shown month as the start (true) or the end (false) of the range.
    void Pick(bool isDesde, int day, int month, int year) {
        // SetFecha comes first because it tells the controller which end of the range the next
        // switched-on day sets.
        controller->SetFecha(isDesde);
        auto* cell = Cell(*calendar, day, month, year);
        // If no cell is found, the assertion leaves this helper and marks the test failed, but the
        // calling test goes on.
        ASSERT_NE(cell, nullptr);
        cell->toggleComponent().SetIsOn(true);
    }

    // Run this between computations, so that an open panel found afterwards comes from the latest
    // one.
    void Close() {
        form->gameObject().SetActive(false);
        error->SetActive(false);
    }

    std::vector<std::string> Categories() const {
        std::vector<std::string> names;
        for (int i = 0; i < chart->TotalCategories(); ++i) names.push_back(chart->GetCategoryName(i));
        return names;
    }

    // A repeated-jump test as the recording screen stores it: one row per jump of the test, in
    // order, the end in every row's comment, the first row's contact the athlete standing before it.
    void RepeatedTest(const DateTime& local, const char* tipo, const char* comentario, const std::vector<float>& vuelos,
                          float contacto) {
        // Every row carries the same Fecha, which makes them one test; Secuencia counts from 1 and
        // gives the order of the jumps.
        for (std::size_t i = 0; i < vuelos.size(); ++i) {
            Models::Entrenamiento e;
            e.UsuarioID = 1;
            e.Fecha = UtcOf(local);
            e.TipoSalto = tipo;
            e.Secuencia = static_cast<int>(i) + 1;
            e.TiempoVuelo = vuelos[i];
            // The first row's second of standing has to stay out of the contact means: with
            // contacts of 0,25 s, five rows would otherwise average 0,4 s.
            e.TiempoContacto = i == 0 ? 1.0f : contacto;
            e.TiempoTotal = e.TiempoVuelo + e.TiempoContacto;
            // Height in centimetres from flight in seconds, g · t² / 8 with the factor rounded:
            // 0,5 s gives 30,65 cm and 0,4 s gives 19,616 cm.
            e.Altura = 122.6f * vuelos[i] * vuelos[i];
            e.Q = e.TiempoVuelo / e.TiempoContacto;
            e.Comentario = comentario;
            ASSERT_TRUE(db->insert(e));
        }
    }

    // The pointers are set by Build and refer to objects on the screen, which this fixture does
    // not own. After a runtime reset they must not be used until the next Build has set them
    // again.
    Extra::Calendar* calendar = nullptr;
    CalendarEstadisticas* controller = nullptr;
    FormEstadisticas* form = nullptr;
    FormChart* formChart = nullptr;
    BarChart* chart = nullptr;
    ScreenObject* error = nullptr;
    Label* asimetria = nullptr;
    Label* alturaOptima = nullptr;
    ScreenObject* cifras = nullptr;
    ScreenObject* repetidos = nullptr;
    ScreenObject* cambiarValor = nullptr;
    Platform::Dropdown* pruebaDropdown = nullptr;
    std::array<Label*, 2> resultado{};
    // The latest texts reported for the start, the end and the kind of jump.
    std::string desde;
    std::string hasta;
    std::string salto;
};

TEST_F(EstadisticasTest, StartsOnTodayWithTheAthletesNameAndJumpDaysMarked) {
    Athlete("Ana", "García");
    settings().SetInt("Usuario", 1);
    // A battery jump of another kind than the one selected still marks its day, while the other
    // athlete's jump on the 6th marks nothing.
    Jump(1, {2025, 3, 4, 10, 0, 0}, "SQUAT JUMP", 30.0f, true);
    Jump(2, {2025, 3, 6, 10, 0, 0}, "ABALAKOK", 30.0f);
    Build();
    EXPECT_EQ(controller->userLabels[0]->text, "García, Ana");
    EXPECT_EQ(controller->userLabels[1]->text, "García, Ana");
    EXPECT_EQ(desde, "10/03/2025");
    EXPECT_EQ(hasta, "10/03/2025");
    // With no day picked the range is the whole of today on the fixed clock, from midnight to the
    // last second.
    EXPECT_EQ(controller->desde(), DateTime(2025, 3, 10, 0, 0, 0));
    EXPECT_EQ(controller->hasta(), DateTime(2025, 3, 10, 23, 59, 59));
    // The first kind is selected from the start but not announced, so salto is still untouched.
    EXPECT_EQ(controller->saltoSelect(), "ABALAKOK");
    EXPECT_EQ(salto, "");
    EXPECT_EQ(KindOf(*Cell(*calendar, 4, 3, 2025)), Extra::DayType::Disponible);
    EXPECT_EQ(KindOf(*Cell(*calendar, 6, 3, 2025)), Extra::DayType::Normal);
}

TEST_F(EstadisticasTest, AnAthleteThatIsGoneIsNoAthlete) {
    for (bool stored : {false, true}) {
        SCOPED_TRACE(stored ? "Usuario names a deleted athlete" : "no Usuario");
        Platform::Runtime::ResetForTests();
        if (stored) settings().SetInt("Usuario", 7);
        // A jump is stored for athlete 7 in both passes, so the error panel cannot be put down to
        // an empty table; it comes from the missing athlete.
        Jump(7, {2025, 3, 10, 10, 0, 0}, "ABALAKOK", 30.0f);
        Build();
        EXPECT_EQ(controller->userLabels[0]->text, "Deportista");
        EXPECT_TRUE(Cells(*calendar).empty());
        EXPECT_EQ(controller->userID(), 0);
        controller->GetEstadisticas();
        EXPECT_TRUE(error->activeSelf());
        EXPECT_FALSE(form->gameObject().activeSelf());
    }
}

TEST_F(EstadisticasTest, CountsTheKindsJumpsWithinTheRangeBothEndsIncluded) {
    Athlete("Ana", "García");
    settings().SetInt("Usuario", 1);
    // The rows that must be left out are 90 cm high, so a single one let in would show: (96 + 90)
    // / 4 gives 46,5 cm instead of 32.
    Jump(1, {2025, 3, 3, 0, 0, 0}, "ABALAKOK", 30.0f, false, 0.50f);   // start of the range
    Jump(1, {2025, 3, 5, 12, 0, 0}, "ABALAKOK", 31.0f, true, 0.51f);   // a battery jump counts too
    Jump(1, {2025, 3, 7, 23, 59, 59}, "ABALAKOK", 35.0f, false, 0.54f);  // end of the range
    Jump(1, {2025, 3, 8, 0, 0, 0}, "ABALAKOK", 90.0f);                 // the day after
    Jump(1, {2025, 3, 2, 23, 59, 59}, "ABALAKOK", 90.0f);              // the day before
    Jump(1, {2025, 3, 5, 12, 0, 0}, "abalakok", 90.0f);                // another kind
    Jump(1, {2025, 3, 5, 12, 0, 0}, "SQUAT JUMP", 90.0f);
    Jump(2, {2025, 3, 5, 12, 0, 0}, "ABALAKOK", 90.0f);                // another athlete
    Build();
    Pick(true, 3, 3, 2025);
    // The end picked as the 7th reaches to 23:59:59, which takes in the jump of that last second
    // and leaves out midnight of the 8th.
    Pick(false, 7, 3, 2025);
    EXPECT_EQ(desde, "03/03/2025");
    EXPECT_EQ(hasta, "07/03/2025");

    controller->GetEstadisticas();
    EXPECT_FALSE(error->activeSelf());
    EXPECT_TRUE(form->gameObject().activeSelf());
    ASSERT_EQ(controller->entrenamientos.size(), 3u);
    EXPECT_EQ(form->cantidad->text, "3");
    EXPECT_EQ(form->altura->text, "32,00cm");
    // (0,50 + 0,51 + 0,54) / 3 = 0,5167 s, shown as 517 ms. With no contact time the total equals
    // the flight.
    EXPECT_EQ(form->tiempoVuelo->text, "517ms");
    EXPECT_EQ(form->tiempoTotal->text, "517ms");
    EXPECT_EQ(form->tiempoContacto->text, "-") << "no jump of the kind has a contact time";
    EXPECT_EQ(form->indiceQ->text, "-");
    EXPECT_EQ(form->velocidad->text, "2,0m/s");
    EXPECT_FLOAT_EQ(controller->entrenamientoPromedio.Altura, (30.0f + 31.0f + 35.0f) / 3.0f);
}

// Each day of the range with both legs gives its asymmetry; in orange only above the threshold
// (10 % unless set), in the local days of zones on both sides of UTC.
TEST_F(EstadisticasTest, AsymmetryOfEachDayWithBothLegsFlaggedAboveTheThreshold) {
    struct Case {
        const char* what;
        const char* zone;
        int kind;                  // catalogue index picked
        std::optional<int> umbral;  // stored threshold
        bool shown;
        const char* text;
        bool marcada;
    };
    // From the 5th: (30 − 27) / 30 = 10,0 % with the right leg higher, and the two-leg jump
    // against the sum of the legs, 50 / 57 − 1 = −12,3 %.
    const char* both = "05/03/25: Asimetría 10,0 % (más fuerte: derecha) · Déficit bilateral -12,3 %";
    // The flag needs more than the threshold: 10,0 % against the default 10 stays plain, against a
    // stored 5 it is marked. Picking a single-leg kind gives the same line as the two-leg kind,
    // and the squat jump, having no legs to compare, gives none.
    const Case cases[] = {
        {"exactly the default threshold", "America/Argentina/Buenos_Aires", 3, std::nullopt, true, both, false},
        {"above a lower threshold", "Pacific/Auckland", 3, 5, true, both, true},
        {"from a single-leg kind", "Pacific/Auckland", 5, std::nullopt, true, both, false},
        {"a kind without legs", "America/Argentina/Buenos_Aires", 1, std::nullopt, false, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Platform::Runtime::ResetForTests();
        // Near midnight the local and the UTC day differ: 23:00 on the 5th in Buenos Aires is
        // 02:00 UTC on the 6th, and 00:10 on the 6th in Auckland is 11:10 UTC on the 5th. Grouping
        // by UTC day would misdate the first and mix the second into the wrong day.
        Platform::TimeZone::SetCurrent(c.zone);
        db->execute("delete from \"Entrenamiento\"");
        Athlete("Ana", "García");
        settings().SetInt("Usuario", 1);
        if (c.umbral) settings().SetInt(CalendarEstadisticas::UmbralAsimetria, *c.umbral);
        Jump(1, {2025, 3, 5, 23, 0, 0}, "COUNTER MOVEMENT JUMP PIERNA IZQUIERDA", 27.0f);
        Jump(1, {2025, 3, 5, 23, 10, 0}, "COUNTER MOVEMENT JUMP PIERNA DERECHA", 30.0f);
        Jump(1, {2025, 3, 5, 23, 20, 0}, "COUNTER MOVEMENT JUMP", 50.0f);
        Jump(1, {2025, 3, 5, 23, 30, 0}, "SQUAT JUMP", 30.0f);
        // The 6th has the left leg alone, so it gets no line; were this jump taken into the 5th,
        // the left leg would come out stronger.
        Jump(1, {2025, 3, 6, 0, 10, 0}, "COUNTER MOVEMENT JUMP PIERNA IZQUIERDA", 40.0f);  // one leg only
        Build();
        Pick(true, 1, 3, 2025);
        Pick(false, 20, 3, 2025);
        controller->PickSalto(c.kind);
        controller->GetEstadisticas();
        ASSERT_TRUE(form->gameObject().activeSelf());
        EXPECT_EQ(asimetria->gameObject().activeSelf(), c.shown);
        if (!c.shown) continue;
        EXPECT_EQ(asimetria->text, c.text);
        EXPECT_EQ(asimetria->color == CalendarEstadisticas::ColorAsimetriaMarcada, c.marcada);
        settings().DeleteKey(CalendarEstadisticas::UmbralAsimetria);
    }
}

// Drop jumps of one day from three stored drop heights: the one with the best RSI is named; a
// run without a stored height is left out.
TEST_F(EstadisticasTest, TheOptimalDropHeightOfEachDay) {
    for (const char* zone : {"America/Argentina/Buenos_Aires", "Pacific/Auckland"}) {
        SCOPED_TRACE(zone);
        Platform::Runtime::ResetForTests();
        Platform::TimeZone::SetCurrent(zone);
        db->execute("delete from \"Entrenamiento\"");
        db->ensureTable<Models::AlturaCaida>();
        db->execute("delete from \"AlturaCaida\"");
        Athlete("Ana", "García");
        settings().SetInt("Usuario", 1);
        // 0,26/0,2 = 1,30 at 20 cm; 0,30/0,2 = 1,50 at 40 cm; 0,28/0,25 = 1,12 at 60 cm.
        const std::pair<DateTime, std::pair<float, float>> runs[] = {
            {{2025, 3, 5, 23, 0, 0}, {26.0f, 0.2f}},
            {{2025, 3, 5, 23, 10, 0}, {30.0f, 0.2f}},
            {{2025, 3, 5, 23, 20, 0}, {28.0f, 0.25f}},
            {{2025, 3, 5, 23, 30, 0}, {90.0f, 0.1f}},
        };
        // Drop heights in cm for the first three runs. The fourth has none: at 0,90 / 0,1 = 9,0
        // its RSI would beat the others if it were counted.
        const float caidas[] = {20.0f, 40.0f, 60.0f};
        for (std::size_t i = 0; i < 4; ++i) {
            Jump(1, runs[i].first, "DROP JUMP", runs[i].second.first, false, 0.5f, runs[i].second.second);
            if (i < 3) {
                // A drop height is stored under the athlete and the run's Fecha, so the time just
                // saved is read back from the last row.
                const auto stored = db->readAll<Models::Entrenamiento>();
                ASSERT_TRUE(Models::AlturaCaida::Guardar(*db, 1, stored.back().Fecha, caidas[i]));
            }
        }
        Build();
        Pick(true, 1, 3, 2025);
        Pick(false, 20, 3, 2025);
        controller->PickSalto(4);
        controller->GetEstadisticas();
        ASSERT_TRUE(form->gameObject().activeSelf());
        EXPECT_TRUE(alturaOptima->gameObject().activeSelf());
        // Each entry gives drop height, RSI and jump height; 40 cm wins with 1,50 against 1,30 and
        // 1,12.
        EXPECT_EQ(alturaOptima->text, "05/03/25: 20 cm RSI 1,30 · 26,00 cm; 40 cm RSI 1,50 · 30,00 cm; 60 cm RSI 1,12 · "
                                      "28,00 cm — altura óptima de caída 40 cm");
        controller->PickSalto(3);
        Close();
    }
}

// Contact and Q are means over the jumps with a contact time, on the panel as in the spread
// table beside it; with none, both are "-".
TEST_F(EstadisticasTest, ContactAndQAreMeansOverTheJumpsWithContact) {
    struct Case {
        const char* what;
        std::vector<float> contactos;  // s, one drop jump each, 0.5 s of flight
        const char* contacto;
        const char* q;
    };
    // Each jump's Q is worked out first and then averaged: 0,5 / 0,2 = 2,5 and 0,5 / 0,25 = 2,0
    // give 2,25, whereas flight over the mean contact would give 2,22. Counting the two zero
    // contacts would halve the 225 ms to 112,5.
    const std::vector<Case> cases = {
        {"half the jumps without contact", {0.0f, 0.0f, 0.2f, 0.25f}, "225ms", "2,25"},
        {"every jump with contact", {0.2f, 0.25f}, "225ms", "2,25"},
        {"no jump with contact", {0.0f, 0.0f}, "-", "-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Platform::Runtime::ResetForTests();
        db->execute("delete from \"Entrenamiento\"");
        Athlete("Ana", "García");
        settings().SetInt("Usuario", 1);
        for (const float contacto : c.contactos) Jump(1, {2025, 3, 10, 9, 0, 0}, "DROP JUMP", 30.0f, false, 0.5f, contacto);
        Build();
        controller->PickSalto(4);
        ASSERT_EQ(controller->saltoSelect(), "DROP JUMP");
        controller->GetEstadisticas();
        ASSERT_TRUE(form->gameObject().activeSelf());
        EXPECT_EQ(form->cantidad->text, std::to_string(c.contactos.size()));
        EXPECT_EQ(form->tiempoContacto->text, c.contacto);
        EXPECT_EQ(form->indiceQ->text, c.q);
    }
}

TEST_F(EstadisticasTest, ASecondComputationReplacesTheFirstAndAMissLeavesIt) {
    Athlete("Ana", "García");
    settings().SetInt("Usuario", 1);
    Jump(1, {2025, 3, 10, 9, 0, 0}, "ABALAKOK", 30.0f);
    Jump(1, {2025, 3, 10, 9, 30, 0}, "SQUAT JUMP", 20.0f);
    Jump(1, {2025, 3, 10, 9, 30, 0}, "SQUAT JUMP", 24.0f);
    Build();
    controller->GetEstadisticas();  // today, ABALAKOK
    EXPECT_EQ(form->cantidad->text, "1");
    Close();

    controller->PickSalto(1);
    EXPECT_EQ(salto, controller->saltoSelect());
    ASSERT_EQ(controller->saltoSelect(), "SQUAT JUMP");
    controller->GetEstadisticas();
    EXPECT_EQ(form->cantidad->text, "2");
    EXPECT_EQ(form->altura->text, "22,00cm");
    Close();

    // No drop jump is stored, so the error panel opens. The success panel keeps its old text, the
    // count of 2, but the controller's list is emptied.
    controller->PickSalto(4);
    controller->GetEstadisticas();
    EXPECT_TRUE(error->activeSelf());
    EXPECT_FALSE(form->gameObject().activeSelf());
    EXPECT_EQ(form->cantidad->text, "2");
    EXPECT_TRUE(controller->entrenamientos.empty());
}

TEST_F(EstadisticasTest, TheRangeIsNeverInverted) {
    Athlete("Ana", "García");
    settings().SetInt("Usuario", 1);
    Build();
    // A day picked before either range button is the end.
    Pick(false, 20, 3, 2025);
    EXPECT_EQ(hasta, "20/03/2025");
    EXPECT_EQ(controller->desde(), DateTime(2025, 3, 10));

    Pick(true, 25, 3, 2025);  // start after the end: the end follows
    // The start on the 25th passes the end on the 20th, so both land on the 25th; each side keeps
    // its own time of day, midnight and the last second.
    EXPECT_EQ(controller->desde(), DateTime(2025, 3, 25, 0, 0, 0));
    EXPECT_EQ(controller->hasta(), DateTime(2025, 3, 25, 23, 59, 59));
    EXPECT_EQ(desde, "25/03/2025");
    EXPECT_EQ(hasta, "25/03/2025");

    Pick(false, 12, 3, 2025);  // end before the start: the start follows
    EXPECT_EQ(controller->desde(), DateTime(2025, 3, 12, 0, 0, 0));
    EXPECT_EQ(controller->hasta(), DateTime(2025, 3, 12, 23, 59, 59));
    EXPECT_EQ(desde, "12/03/2025");

    // Switching the day off moves nothing.
    Cell(*calendar, 12, 3, 2025)->toggleComponent().SetIsOn(false);
    hasta.clear();
    EXPECT_EQ(controller->hasta(), DateTime(2025, 3, 12, 23, 59, 59));
    EXPECT_EQ(hasta, "");
}

TEST_F(EstadisticasTest, TheChartHasOneGrowingBarPerRunWithItsMean) {
    Athlete("Ana", "García");
    settings().SetInt("Usuario", 1);
    // Two runs by time, 15:42:09 with a mean of (30 + 31 + 35) / 3 = 32 and 03:42:09 with (20 +
    // 22) / 2 = 21. The later hour is stored first, so sorting by time would show in the order of
    // the bars.
    Jump(1, {2025, 3, 10, 15, 42, 9}, "ABALAKOK", 30.0f);
    Jump(1, {2025, 3, 10, 15, 42, 9}, "ABALAKOK", 31.0f);
    Jump(1, {2025, 3, 10, 15, 42, 9}, "ABALAKOK", 35.0f);
    Jump(1, {2025, 3, 10, 3, 42, 9}, "ABALAKOK", 20.0f);
    Jump(1, {2025, 3, 10, 3, 42, 9}, "ABALAKOK", 22.0f);
    Build();
    controller->GetEstadisticas();
    ASSERT_EQ(formChart->promedios().size(), 2u);
    EXPECT_FLOAT_EQ(formChart->promedios()[0].Altura, 32.0f);
    EXPECT_EQ(formChart->promedios()[0].TipoSalto, "");

    Frames(1);
    ASSERT_EQ(chart->TotalGroups(), 1);
    EXPECT_EQ(chart->GetGroupName(0), "Altura");
    // Stored order, and the 24-hour clock keeps the two runs twelve hours apart distinct.
    EXPECT_EQ(Categories(), (std::vector<std::string>{"10/03/25\n15:42:09", "10/03/25\n03:42:09"}));
    EXPECT_EQ(chart->GetMaterial(0), formChart->barDynamicMaterial());
    EXPECT_EQ(chart->GetMaterial(1), formChart->barDynamicMaterial());
    EXPECT_EQ(formChart->barDynamicMaterial()->hoverColor, formChart->hoverColor);
    // The axis is fixed to the lowest and the highest mean, 21 and 32, instead of being left to
    // the chart.
    EXPECT_FALSE(chart->automaticRange());
    EXPECT_DOUBLE_EQ(chart->axisMinimum(), 21.0);
    EXPECT_DOUBLE_EQ(chart->axisMaximum(), 32.0);
    EXPECT_LT(chart->GetValue("10/03/25\n15:42:09", "Altura"), 32.0 * 0.2);  // growing from zero
    // After one frame the bar is below a fifth of its height, 6,4; sixteen more bring it to the
    // full mean.
    Frames(16);
    EXPECT_DOUBLE_EQ(chart->GetValue("10/03/25\n15:42:09", "Altura"), 32.0);
    EXPECT_DOUBLE_EQ(chart->GetValue("10/03/25\n03:42:09", "Altura"), 21.0);

    // The next showing draws only the latest computation.
    Close();
    controller->PickSalto(2);
    controller->GetEstadisticas();
    EXPECT_TRUE(error->activeSelf());
    Close();
    // Stored between two computations: a third bar must appear, and the two earlier ones must not
    // be doubled.
    Jump(1, {2025, 3, 10, 18, 0, 0}, "ABALAKOK", 40.0f);
    controller->PickSalto(0);
    controller->GetEstadisticas();
    Frames(20);
    EXPECT_EQ(Categories(), (std::vector<std::string>{"10/03/25\n15:42:09", "10/03/25\n03:42:09",
                                                      "10/03/25\n18:00:00"}));
    EXPECT_DOUBLE_EQ(chart->GetValue("10/03/25\n18:00:00", "Altura"), 40.0);
}

TEST_F(EstadisticasTest, RunsThatShareALabelAreNumbered) {
    Athlete("Ana", "García");
    settings().SetInt("Usuario", 1);
    // The clock is moved before Build because today becomes the range, and both runs must fall in
    // it. UtcOf gives seconds and the clock takes milliseconds.
    Platform::Clock::SetFixed(UtcOf({2024, 10, 27, 12, 0, 0}) * 1000);
    // 02:30 happens twice in Madrid that night: summer time ends at 03:00.
    const std::int64_t first = UtcOf({2024, 10, 27, 2, 30, 0});
    // Half past two in summer time is 00:30 UTC and in winter time 01:30 UTC, 3600 s apart with
    // one local label. The rows are inserted by Fecha because a local time cannot say which of the
    // two is meant.
    for (std::int64_t fecha : {first, first + 3600}) {
        Models::Entrenamiento e;
        e.UsuarioID = 1;
        e.Fecha = fecha;
        e.TipoSalto = "ABALAKOK";
        e.Altura = 30.0f;
        ASSERT_TRUE(db->insert(e));
    }
    Build();
    controller->GetEstadisticas();
    Frames(1);
    // Bars are looked up by name, so the second run needs a name of its own.
    EXPECT_EQ(Categories(), (std::vector<std::string>{"27/10/24\n02:30:00", "27/10/24\n02:30:00 (2)"}));
}

TEST_F(EstadisticasTest, ShowingTheChartBeforeAnyComputationClearsIt) {
    Build();
    // Leaves a group and a category behind, to see that showing the panel removes them though
    // GetEstadisticas has not run.
    chart->AddGroup("Otro");
    chart->AddCategory("vieja", nullptr);
    form->gameObject().SetActive(true);
    Frames(1);
    EXPECT_EQ(chart->TotalCategories(), 0);
    ASSERT_EQ(chart->TotalGroups(), 1);
    EXPECT_EQ(chart->GetGroupName(0), "Altura");
}

TEST_F(EstadisticasTest, OpenStoresTheSelectedDays) {
    Athlete("Ana", "García");
    settings().SetInt("Usuario", 1);
    Build();
    Pick(true, 3, 3, 2025);
    controller->Open("Entrenamientos");
    // The single-day calendar holds one day, so the stored text is one number with no separator.
    EXPECT_EQ(settings().GetString("Dias"), std::to_string(DateTimeExtend::ToUnixTimestamp({2025, 3, 3})));
}


// Two tests of five jumps by count, near midnight of the 5th and just after it, 250 ms contacts:
// the first with flights 0,5 0,5 0,5 0,4 0,4 s. Its figures by hand, g = 9,81:
// heights 30,65 cm ×3 and 19,616 cm ×2 → mean 26,24 cm; Tf = 2,3 s, Tt = 2,3 + 4 · 0,25 = 3,3 s;
// RSI 1,226 ×2 and 0,78464 ×2 → mean 1,01, best 1,23; Bosco g² · 2,3 · 3,3 / (4 · 5 · 1,0)
// = 36,5 W/kg, at 70 kg 2557 W; each fifth one jump over its flight and a 250 ms contact:
// g² · tf · (tf + 0,25) / (4 · 0,25), 36,09 at 0,5 s and 25,02 at 0,4 s → fatigue
// 100 · (0,375 − 0,26) / 0,375 = 30,7 %. The second: five flights of 0,5 s, Tt = 3,5 s,
// g² · 2,5 · 3,5 / 20 = 42,1 W/kg, 2947 W, no fatigue.
TEST_F(EstadisticasTest, RepeatedJumpTestsGiveTheirFiguresAndFatigueChartPerTest) {
    const std::string primera =
        "Saltos: 5 en 3,3 s\nAltura media: 26,24 cm\nContacto medio: 250 ms · Vuelo medio: 460 ms";
    const std::string primeraB = "RSI medio: 1,01 · mejor: 1,23\nPotencia media (Bosco, estimada): 36,5 W/kg · 2557 W\n"
                                 "Índice de fatiga: 30,7 %";
    const std::string segunda =
        "Saltos: 5 en 3,5 s\nAltura media: 30,65 cm\nContacto medio: 250 ms · Vuelo medio: 500 ms";
    Models::Usuario ana;
    ana.ListaID = 1;
    ana.Nombre = "Ana";
    ana.Apellido = "García";
    // The power in watts is taken from the unrounded figure: 36,52 · 70 gives 2557, where the
    // shown 36,5 · 70 would give 2555. The athlete is inserted once, outside the loop, as the row
    // outlives the reset.
    ana.Peso = 70.0f;
    ASSERT_TRUE(db->insert(ana));
    for (const char* zone : {"America/Argentina/Buenos_Aires", "Pacific/Auckland"}) {
        SCOPED_TRACE(zone);
        Platform::Runtime::ResetForTests();
        Platform::TimeZone::SetCurrent(zone);
        db->execute("delete from \"Entrenamiento\"");
        settings().SetInt("Usuario", 1);
        const char* cantidad = Configuration::GlobalConfiguration::RepetidosCantidad;
        // In both zones the two tests fall on one UTC day, 02:30 and 03:30 on the 6th for Buenos
        // Aires, 10:30 and 11:30 on the 5th for Auckland, so the local day is needed to tell them
        // apart.
        RepeatedTest({2025, 3, 5, 23, 30, 0}, cantidad, "5 saltos", {0.5f, 0.5f, 0.5f, 0.4f, 0.4f}, 0.25f);
        RepeatedTest({2025, 3, 6, 0, 30, 0}, cantidad, "5 saltos", {0.5f, 0.5f, 0.5f, 0.5f, 0.5f}, 0.25f);
        Build();
        controller->PickSalto(10);
        ASSERT_EQ(controller->saltoSelect(), cantidad);

        // The 5th alone holds only the first test (an end before the start moves the start).
        Pick(false, 5, 3, 2025);
        controller->GetEstadisticas();
        ASSERT_TRUE(form->gameObject().activeSelf());
        EXPECT_TRUE(repetidos->activeSelf());
        EXPECT_FALSE(cifras->activeSelf()) << "the test's figures stand in place of the jump means";
        ASSERT_EQ(controller->pruebas().size(), 1u);
        EXPECT_EQ(resultado[0]->text, primera);
        EXPECT_EQ(resultado[1]->text, primeraB);
        // The jump means leave out the standing contact of 1 s.
        EXPECT_EQ(form->tiempoContacto->text, "250ms");
        Close();

        Pick(false, 6, 3, 2025);
        controller->GetEstadisticas();
        ASSERT_EQ(controller->pruebas().size(), 2u);
        ASSERT_EQ(pruebaDropdown->options().size(), 2u);
        EXPECT_EQ(pruebaDropdown->options()[0].text, "05/03/25 23:30:00 · 5 saltos");
        EXPECT_EQ(pruebaDropdown->options()[1].text, "06/03/25 00:30:00 · 5 saltos");
        EXPECT_EQ(controller->prueba(), 1) << "the latest test is shown first";
        EXPECT_EQ(pruebaDropdown->value(), 1);
        EXPECT_EQ(resultado[0]->text, segunda);
        EXPECT_EQ(resultado[1]->text, "RSI medio: 1,23 · mejor: 1,23\nPotencia media (Bosco, estimada): 42,1 W/kg · 2947 W\n"
                                      "Índice de fatiga: 0,0 %");
        Frames(20);
        EXPECT_TRUE(formChart->fatiga());
        EXPECT_FALSE(cambiarValor->activeSelf()) << "mean or best per run means nothing for the windows";
        EXPECT_EQ(formChart->tituloLabel->text, "Fatiga: altura media (cm) y potencia (W/kg) por quinto");
        EXPECT_EQ(Categories(), (std::vector<std::string>{"1/5", "2/5", "3/5", "4/5", "5/5"}));
        ASSERT_EQ(chart->TotalGroups(), 2);
        // Each fifth of this test is one jump of 0,5 s: 0,5 · 0,75 = 0,375, over 4 · 0,25 = 1,
        // gives 36,09 W/kg.
        EXPECT_NEAR(chart->GetValue("5/5", FormChart::GrupoPotencia), 96.2361 * 0.375, 1e-3);

        // The second argument makes the change raise onValueChanged, which leads to PickPrueba.
        pruebaDropdown->SetValue(0, true);  // as choosing it in the picker
        EXPECT_EQ(controller->prueba(), 0);
        EXPECT_EQ(resultado[0]->text, primera);
        Frames(20);
        EXPECT_NEAR(chart->GetValue("1/5", FormChart::Grupo), 30.65, 1e-3);
        EXPECT_NEAR(chart->GetValue("5/5", FormChart::Grupo), 19.616, 1e-3);
        EXPECT_NEAR(chart->GetValue("1/5", FormChart::GrupoPotencia), 96.2361 * 0.375, 1e-3);
        EXPECT_NEAR(chart->GetValue("5/5", FormChart::GrupoPotencia), 96.2361 * 0.26, 1e-3);
        Close();

        // Another kind afterwards: the jump means and the runs' chart again.
        controller->PickSalto(0);
        // Falls inside the range of the 5th to the 6th, which picking another kind leaves as it
        // was.
        Jump(1, {2025, 3, 6, 10, 0, 0}, "ABALAKOK", 30.0f);
        controller->GetEstadisticas();
        EXPECT_FALSE(repetidos->activeSelf());
        EXPECT_TRUE(cifras->activeSelf());
        EXPECT_TRUE(controller->pruebas().empty());
        Frames(1);
        EXPECT_FALSE(formChart->fatiga());
        EXPECT_TRUE(cambiarValor->activeSelf());
        EXPECT_EQ(formChart->tituloLabel->text, FormChart::Titulo(FormChart::Valor::Media));
        Close();
    }
}

// A test by time names its windows by seconds up to its end; rows of the kind whose comment
// names no end are no test, and say so.
TEST_F(EstadisticasTest, ATestByTimeNamesItsWindowsAndRowsWithoutAnEndAreNoTest) {
    // This athlete is stored without a weight, so the power has no watts and reads "sin peso".
    Athlete("Ana", "García");
    settings().SetInt("Usuario", 1);
    const char* tiempo = Configuration::GlobalConfiguration::RepetidosTiempo;
    // Landings at 0,5 / 1,25 / 2,0 / 2,75 s of a 5 s test: one window; without a weight.
    RepeatedTest({2025, 3, 10, 9, 0, 0}, tiempo, "5 s", {0.5f, 0.5f, 0.5f, 0.5f}, 0.25f);
    Build();
    controller->PickSalto(9);
    controller->GetEstadisticas();
    // The end named in the comment counts as the total time: 5 s less 2,0 s of flight leaves the
    // 3,0 s of contact in the formula, though the recorded contacts after the standing one add up
    // to 0,75 s.
    ASSERT_EQ(controller->pruebas().size(), 1u);
    // g² · 2,0 · 5 / (4 · 4 · 3,0) = 20,0 W/kg.
    EXPECT_EQ(resultado[1]->text, "RSI medio: 1,23 · mejor: 1,23\nPotencia media (Bosco, estimada): 20,0 W/kg · sin peso\n"
                                  "Índice de fatiga: 0,0 %");
    Frames(20);
    EXPECT_EQ(formChart->tituloLabel->text, "Fatiga: altura media (cm) y potencia (W/kg) cada 5 s");
    // The window is named by its bounds in seconds, and a 5 s test fills just one.
    EXPECT_EQ(Categories(), (std::vector<std::string>{"0–5 s"}));
    Close();

    // The rows keep their kind and times but lose the end, so they still count as jumps and no
    // longer as a test.
    db->execute("update \"Entrenamiento\" set \"Comentario\" = 'sin final'");
    controller->GetEstadisticas();
    ASSERT_TRUE(form->gameObject().activeSelf());
    EXPECT_TRUE(repetidos->activeSelf());
    EXPECT_TRUE(controller->pruebas().empty());
    EXPECT_EQ(resultado[0]->text, CalendarEstadisticas::SinPruebas);
    EXPECT_FALSE(pruebaDropdown->gameObject().parent()->activeSelf());
    Frames(1);
    EXPECT_FALSE(formChart->fatiga()) << "without a test the chart shows the runs";
}

}  // namespace
}  // namespace Quenda::Testing
