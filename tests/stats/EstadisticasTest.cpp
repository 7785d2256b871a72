// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/controls/BarAnimation.h"
#include "platform/controls/BarChart.h"
#include "platform/controls/Label.h"
#include "platform/locale/TimeZone.h"
#include "records/AlturaCaida.h"
#include "records/DateTimeExtend.h"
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

class EstadisticasTest : public StatsTest {
protected:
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
        controller->SetFecha(isDesde);
        auto* cell = Cell(*calendar, day, month, year);
        ASSERT_NE(cell, nullptr);
        cell->toggleComponent().SetIsOn(true);
    }

    void Close() {
        form->gameObject().SetActive(false);
        error->SetActive(false);
    }

    std::vector<std::string> Categories() const {
        std::vector<std::string> names;
        for (int i = 0; i < chart->TotalCategories(); ++i) names.push_back(chart->GetCategoryName(i));
        return names;
    }

    Extra::Calendar* calendar = nullptr;
    CalendarEstadisticas* controller = nullptr;
    FormEstadisticas* form = nullptr;
    FormChart* formChart = nullptr;
    BarChart* chart = nullptr;
    ScreenObject* error = nullptr;
    Label* asimetria = nullptr;
    Label* alturaOptima = nullptr;
    std::string desde;
    std::string hasta;
    std::string salto;
};

TEST_F(EstadisticasTest, StartsOnTodayWithTheAthletesNameAndJumpDaysMarked) {
    Athlete("Ana", "García");
    settings().SetInt("Usuario", 1);
    Jump(1, {2025, 3, 4, 10, 0, 0}, "SQUAT JUMP", 30.0f, true);
    Jump(2, {2025, 3, 6, 10, 0, 0}, "ABALAKOK", 30.0f);
    Build();
    EXPECT_EQ(controller->userLabels[0]->text, "García, Ana");
    EXPECT_EQ(controller->userLabels[1]->text, "García, Ana");
    EXPECT_EQ(desde, "10/03/2025");
    EXPECT_EQ(hasta, "10/03/2025");
    EXPECT_EQ(controller->desde(), DateTime(2025, 3, 10, 0, 0, 0));
    EXPECT_EQ(controller->hasta(), DateTime(2025, 3, 10, 23, 59, 59));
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
    Pick(false, 7, 3, 2025);
    EXPECT_EQ(desde, "03/03/2025");
    EXPECT_EQ(hasta, "07/03/2025");

    controller->GetEstadisticas();
    EXPECT_FALSE(error->activeSelf());
    EXPECT_TRUE(form->gameObject().activeSelf());
    ASSERT_EQ(controller->entrenamientos.size(), 3u);
    EXPECT_EQ(form->cantidad->text, "3");
    EXPECT_EQ(form->altura->text, "32,00cm");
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
    const char* both = "05/03/25: Asimetría 10,0 % (más fuerte: derecha) · Déficit bilateral -12,3 %";
    const Case cases[] = {
        {"exactly the default threshold", "America/Argentina/Buenos_Aires", 3, std::nullopt, true, both, false},
        {"above a lower threshold", "Pacific/Auckland", 3, 5, true, both, true},
        {"from a single-leg kind", "Pacific/Auckland", 5, std::nullopt, true, both, false},
        {"a kind without legs", "America/Argentina/Buenos_Aires", 1, std::nullopt, false, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Platform::Runtime::ResetForTests();
        Platform::TimeZone::SetCurrent(c.zone);
        db->execute("delete from \"Entrenamiento\"");
        Athlete("Ana", "García");
        settings().SetInt("Usuario", 1);
        if (c.umbral) settings().SetInt(CalendarEstadisticas::UmbralAsimetria, *c.umbral);
        Jump(1, {2025, 3, 5, 23, 0, 0}, "COUNTER MOVEMENT JUMP PIERNA IZQUIERDA", 27.0f);
        Jump(1, {2025, 3, 5, 23, 10, 0}, "COUNTER MOVEMENT JUMP PIERNA DERECHA", 30.0f);
        Jump(1, {2025, 3, 5, 23, 20, 0}, "COUNTER MOVEMENT JUMP", 50.0f);
        Jump(1, {2025, 3, 5, 23, 30, 0}, "SQUAT JUMP", 30.0f);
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
        const float caidas[] = {20.0f, 40.0f, 60.0f};
        for (std::size_t i = 0; i < 4; ++i) {
            Jump(1, runs[i].first, "DROP JUMP", runs[i].second.first, false, 0.5f, runs[i].second.second);
            if (i < 3) {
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
    EXPECT_FALSE(chart->automaticRange());
    EXPECT_DOUBLE_EQ(chart->axisMinimum(), 21.0);
    EXPECT_DOUBLE_EQ(chart->axisMaximum(), 32.0);
    EXPECT_LT(chart->GetValue("10/03/25\n15:42:09", "Altura"), 32.0 * 0.2);  // growing from zero
    Frames(16);
    EXPECT_DOUBLE_EQ(chart->GetValue("10/03/25\n15:42:09", "Altura"), 32.0);
    EXPECT_DOUBLE_EQ(chart->GetValue("10/03/25\n03:42:09", "Altura"), 21.0);

    // The next showing draws only the latest computation.
    Close();
    controller->PickSalto(2);
    controller->GetEstadisticas();
    EXPECT_TRUE(error->activeSelf());
    Close();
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
    Platform::Clock::SetFixed(UtcOf({2024, 10, 27, 12, 0, 0}) * 1000);
    // 02:30 happens twice in Madrid that night: summer time ends at 03:00.
    const std::int64_t first = UtcOf({2024, 10, 27, 2, 30, 0});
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
    EXPECT_EQ(Categories(), (std::vector<std::string>{"27/10/24\n02:30:00", "27/10/24\n02:30:00 (2)"}));
}

TEST_F(EstadisticasTest, ShowingTheChartBeforeAnyComputationClearsIt) {
    Build();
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
    EXPECT_EQ(settings().GetString("Dias"), std::to_string(DateTimeExtend::ToUnixTimestamp({2025, 3, 3})));
}

}  // namespace
}  // namespace Quenda::Testing
