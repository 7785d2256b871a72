// SPDX-License-Identifier: GPL-3.0-or-later
// A day chosen on a calendar selects exactly that local day, in zones west and far east of
// UTC and on a summer-time change day: the saved runs read from "Dias" and the statistics
// range both hold the jumps from the day's first second to its last, and none of the days
// beside it.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "lists/FooterActions.h"
#include "browser/LIDBEntrenamientos.h"
#include "platform/controls/Label.h"
#include "records/Consultas.h"
#include "stats/CalendarEntrenamientos.h"
#include "stats/CalendarEstadisticas.h"
#include "stats/StatsFixture.h"

namespace Quenda::Testing {
namespace {

using Platform::DateTime;
using Platform::ScreenObject;

struct ZoneDay {
    const char* zone;
    DateTime day;
    // Months to move from the month of the fixed clock (March 2025) to the day's.
    int months;
};

const ZoneDay Cases[] = {
    {"America/Argentina/Buenos_Aires", {2025, 3, 5}, 0},
    {"Pacific/Auckland", {2025, 3, 5}, 0},
    {"Europe/Madrid", {2025, 3, 30}, 0},   // clocks go from 02:00 to 03:00
    {"Pacific/Auckland", {2025, 4, 6}, 1},  // clocks go from 03:00 back to 02:00
};

class ChosenDayZonesTest : public StatsTest {
protected:
    // One jump at each local time: the day's first and last seconds, its noon, the hour after
    // a summer-time change, and the last second before and the first after the day.
    std::set<std::int64_t> JumpsAround(int usuario, const DateTime& day) {
        std::set<std::int64_t> inside;
        const DateTime next = day.AddDays(1);
        for (const DateTime& local : {day, DateTime(day.year, day.month, day.day, 12, 0, 0),
                                      DateTime(day.year, day.month, day.day, 3, 30, 0),
                                      DateTime(day.year, day.month, day.day, 23, 59, 59)}) {
            Jump(usuario, local, "ABALAKOK", 30.0f);
            inside.insert(UtcOf(local));
        }
        const DateTime before = day.AddDays(-1);
        Jump(usuario, DateTime(before.year, before.month, before.day, 23, 59, 59), "ABALAKOK", 20.0f);
        Jump(usuario, next, "ABALAKOK", 20.0f);
        return inside;
    }

    Extra::Calendar* calendar = nullptr;
};

TEST_F(ChosenDayZonesTest, TheCalendarsDayListsExactlyThatDaysRuns) {
    int usuario = 0;
    for (const ZoneDay& c : Cases) {
        SCOPED_TRACE(testing::Message() << c.zone << " " << c.day.day << "/" << c.day.month);
        Platform::Runtime::ResetForTests();
        Platform::TimeZone::SetCurrent(c.zone);
        settings().SetInt("Usuario", ++usuario);
        const std::set<std::int64_t> inside = JumpsAround(usuario, c.day);
        CalendarEntrenamientos* controller = nullptr;
        Load([&](ScreenObject& root) {
            AddDatabase(root);
            calendar = &AddCalendar(root, true);
            ScreenObject& open = root.AddChild("openAction");
            open.AddComponent<Platform::Button>();
            auto& action = open.AddComponent<FooterActions>();
            action.numberMaxToBeAvailable = 31;
            controller = &root.AddComponent<CalendarEntrenamientos>();
            controller->calendar = *calendar;
            controller->openAction = action;
        });
        Frames(1);
        calendar->AddMonth(c.months);
        Frames(1);
        ASSERT_TRUE(Cell(*calendar, c.day.day, c.day.month, c.day.year)->toggleComponent().Press());
        controller->Open("Entrenamientos");
        Frames(1);

        // What the saved-runs list reads: the stored days, then the athlete's runs on them.
        const std::vector<DateTime> dias = LIDBEntrenamientos::ParseDias(settings().GetString("Dias"));
        EXPECT_EQ(dias, std::vector<DateTime>{c.day});
        std::set<std::int64_t> listed;
        for (const Models::Corrida& corrida : Models::Consultas::CorridasEnDias(*db, usuario, false, dias)) {
            listed.insert(corrida.Fecha);
        }
        EXPECT_EQ(listed, inside);
    }
}

TEST_F(ChosenDayZonesTest, TheStatisticsRangeOfOneDayHoldsExactlyThatDay) {
    int usuario = 0;
    for (const ZoneDay& c : Cases) {
        SCOPED_TRACE(testing::Message() << c.zone << " " << c.day.day << "/" << c.day.month);
        Platform::Runtime::ResetForTests();
        Platform::TimeZone::SetCurrent(c.zone);
        Athlete("Ana", "García");
        settings().SetInt("Usuario", ++usuario);
        const std::set<std::int64_t> inside = JumpsAround(usuario, c.day);
        CalendarEstadisticas* controller = nullptr;
        Load([&](ScreenObject& root) {
            AddDatabase(root);
            controller = &root.AddComponent<CalendarEstadisticas>();
            calendar = &AddCalendar(root, false);
            controller->calendar = *calendar;
            calendar->onSelectedDay.Add([controller](Extra::DayOfCalendar& day, bool on) { controller->SelectFecha(day, on); });
        });
        Frames(1);
        calendar->AddMonth(c.months);
        Frames(1);
        for (const bool isDesde : {true, false}) {
            controller->SetFecha(isDesde);
            Cell(*calendar, c.day.day, c.day.month, c.day.year)->toggleComponent().SetIsOn(false);
            Cell(*calendar, c.day.day, c.day.month, c.day.year)->toggleComponent().SetIsOn(true);
        }
        EXPECT_EQ(controller->desde(), c.day);
        controller->GetEstadisticas();
        std::set<std::int64_t> counted;
        for (const Models::Entrenamiento& e : controller->entrenamientos) counted.insert(e.Fecha);
        EXPECT_EQ(counted, inside);
        EXPECT_FLOAT_EQ(controller->entrenamientoPromedio.Altura, 30.0f);
    }
}

}  // namespace
}  // namespace Quenda::Testing
