// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <vector>

#include "stats/StatsFixture.h"

namespace Quenda::Testing {
namespace {

using Extra::Calendar;
using Extra::DayOfCalendar;
using Extra::DayType;
using Platform::DateTime;

// Drives a calendar on a test screen and checks its six-week grid, the marking of days given by a
// source, and the selection that outlives the cells. Show builds the calendar and records what it
// reports; the tests then move between months, press the toggles of cells and compare the
// calendar's state with those records. Changing the month replaces the cells, and the old ones go
// at the end of the frame, so tests look cells up again after a change and run frames to let the
// old ones go.
class CalendarTest : public StatsTest {
protected:
    // Call this before touching calendar, which is null until the Load callback has run. The
    // listeners are added after loading, so events raised while the screen loads are not counted.
    // Passing false gives the single-day calendar.
    Calendar& Show(bool multiple = true) {
        Load([this, multiple](Platform::ScreenObject& root) { calendar = &AddCalendar(root, multiple); });
        calendar->onSelectedDay.Add([this](DayOfCalendar& day, bool on) { reports.push_back({day.dateTime(), on}); });
        calendar->onUpdateDateTime.Add([this] { ++updates; });
        return *calendar;
    }

    Calendar* calendar = nullptr;
    std::vector<std::pair<DateTime, bool>> reports;
    int updates = 0;
};

// One expected cell: index runs from 0 to 41 in reading order, so index / 7 is the week and index
// % 7 the weekday counted from Sunday.
struct Position {
    int index;
    DateTime date;
    DayType type;
};

struct Grid {
    int month;
    int year;
    std::vector<Position> positions;
};

TEST_F(CalendarTest, LaysOutSixWeeksStartingOnSunday) {
    // February 2015 starts on a Sunday and has 28 days, so no day comes before it and two whole
    // weeks follow. March 2025 starts on a Saturday: six days of February lead, its 31 days take
    // positions 6 to 36 and five of April close the grid. January 2024 reaches back into the year
    // before.
    const std::vector<Grid> grids = {
        {2, 2015,
         {{0, {2015, 2, 1}, DayType::Normal},
          {27, {2015, 2, 28}, DayType::Normal},
          {28, {2015, 3, 1}, DayType::NoDisponible},
          {41, {2015, 3, 14}, DayType::NoDisponible}}},
        {3, 2025,
         {{0, {2025, 2, 23}, DayType::NoDisponible},
          {5, {2025, 2, 28}, DayType::NoDisponible},
          {6, {2025, 3, 1}, DayType::Normal},
          {36, {2025, 3, 31}, DayType::Normal},
          {37, {2025, 4, 1}, DayType::NoDisponible},
          {41, {2025, 4, 5}, DayType::NoDisponible}}},
        {1, 2024,
         {{0, {2023, 12, 31}, DayType::NoDisponible},
          {1, {2024, 1, 1}, DayType::Normal},
          {31, {2024, 1, 31}, DayType::Normal},
          {32, {2024, 2, 1}, DayType::NoDisponible},
          {41, {2024, 2, 10}, DayType::NoDisponible}}},
    };
    Show();
    for (const Grid& grid : grids) {
        SCOPED_TRACE(testing::Message() << grid.month << "/" << grid.year);
        calendar->SetMonth(grid.month, grid.year);
        const auto cells = Cells(*calendar);
        ASSERT_EQ(cells.size(), 42u);
        for (const Position& p : grid.positions) {
            DayOfCalendar& cell = *cells[p.index];
            EXPECT_EQ(cell.dateTime(), p.date) << "position " << p.index;
            EXPECT_EQ(KindOf(cell), p.type) << "position " << p.index;
            EXPECT_EQ(cell.label->text, std::to_string(p.date.day));
            EXPECT_EQ(cell.gameObject().name(), "Dia " + std::to_string(p.date.day) + "/" +
                                                    std::to_string(p.date.month) + "/" + std::to_string(p.date.year));
        }
        // Cells of the month shown before leave the body when the frame ends, so its children are
        // counted after one frame.
        Frames(1);
        EXPECT_EQ(calendar->bodyOfCalendar->childCount(), 42);
    }
    EXPECT_EQ(calendar->textFecha->text, "ENERO\n2024");
    EXPECT_EQ(calendar->currentDateTime(), DateTime(2024, 1, 1));
    EXPECT_EQ(updates, 3);
}

TEST_F(CalendarTest, MarksEachDayOfTheMonthThatHasADateOfTheSource) {
    Show();
    // The 5th appears three times in March with one exact duplicate, and the February 2025 and
    // March 2026 dates fall on day numbers that March 2025 also has. Matching by day number alone
    // would wrongly mark the 12th.
    const std::vector<DateTime> dates = {{2025, 2, 5, 10, 0, 0}, {2025, 3, 5, 9, 0, 0}, {2025, 3, 5, 9, 0, 0},
                                         {2025, 3, 5, 18, 30, 0}, {2025, 3, 9, 23, 59, 59}, {2026, 3, 12}};
    int calls = 0;
    // The source ignores the range it is given and returns every date, which leaves it to the
    // calendar to pick those of the shown month.
    calendar->InitCalendar(3, 2025, [&](const DateTime&, const DateTime&) {
        ++calls;
        return dates;
    });
    EXPECT_EQ(calendar->textFecha->text, "MARZO\n2025");
    std::vector<int> marked;
    for (DayOfCalendar* cell : Cells(*calendar)) {
        if (KindOf(*cell) == DayType::Disponible) marked.push_back(cell->dateTime().day);
    }
    EXPECT_EQ(marked, (std::vector<int>{5, 9}));
    calendar->AddYear(1);
    EXPECT_EQ(calls, 2);  // the source is asked again for every month shown
    EXPECT_EQ(KindOf(*Cell(*calendar, 12, 3, 2026)), DayType::Disponible);
}

TEST_F(CalendarTest, WithoutASourceNoDayIsMarked) {
    Show();
    calendar->SetMonth(3, 2025);
    for (DayOfCalendar* cell : Cells(*calendar)) {
        // The leading and trailing cells belong to February and April and have their own kind,
        // NoDisponible.
        if (cell->dateTime().month == 3) {
            EXPECT_EQ(KindOf(*cell), DayType::Normal);
        }
    }
}

TEST_F(CalendarTest, SelectionSurvivesMonthChangesOnce) {
    Show();
    calendar->InitCalendar(3, 2025, [](const DateTime&, const DateTime&) { return std::vector<DateTime>{{2025, 3, 5, 10, 0, 0}}; });
    ASSERT_TRUE(Cell(*calendar, 5, 3, 2025)->toggleComponent().Press());
    // The selection holds the date at midnight, not the 10:00 of the source's entry.
    EXPECT_EQ(calendar->diasSeleccionados(), (std::vector<DateTime>{{2025, 3, 5}}));

    calendar->AddMonth(1);
    Frames(1);
    calendar->AddMonth(-1);
    Frames(1);
    EXPECT_TRUE(Cell(*calendar, 5, 3, 2025)->toggleComponent().isOn());
    EXPECT_EQ(calendar->diasSeleccionados(), (std::vector<DateTime>{{2025, 3, 5}}));
    ASSERT_EQ(reports.size(), 1u);  // restoring the cell is not reported

    // A second press on a chosen day takes it off, and this is reported with false.
    Cell(*calendar, 5, 3, 2025)->toggleComponent().Press();
    EXPECT_TRUE(calendar->diasSeleccionados().empty());
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[1], std::make_pair(DateTime(2025, 3, 5), false));
}

TEST_F(CalendarTest, SingleChoiceSelectionSurvivesTwoMonthChangesInOneFrame) {
    Show(false);
    calendar->InitCalendar(3, 2025, [](const DateTime&, const DateTime&) { return std::vector<DateTime>{{2025, 3, 5}, {2025, 3, 9}}; });
    Cell(*calendar, 5, 3, 2025)->toggleComponent().Press();
    Cell(*calendar, 9, 3, 2025)->toggleComponent().Press();
    EXPECT_EQ(calendar->diasSeleccionados(), (std::vector<DateTime>{{2025, 3, 9}}));
    // The cells of the first showing are still waiting for the end of the frame here.
    calendar->AddMonth(1);
    // No frame runs between the two moves, so the old cells still present must not disturb the
    // chosen 9th.
    calendar->AddMonth(-1);
    EXPECT_EQ(calendar->diasSeleccionados(), (std::vector<DateTime>{{2025, 3, 9}}));
    Frames(1);
    EXPECT_TRUE(Cell(*calendar, 9, 3, 2025)->toggleComponent().isOn());
    EXPECT_FALSE(Cell(*calendar, 5, 3, 2025)->toggleComponent().isOn());
}

TEST_F(CalendarTest, ResetSelectionSwitchesOffEverySelectedDay) {
    Show();
    calendar->InitCalendar(3, 2025, [](const DateTime&, const DateTime&) { return std::vector<DateTime>{{2025, 3, 5}, {2025, 4, 2}}; });
    int cleared = 0;
    calendar->onSelectionCleared.Add([&cleared] { ++cleared; });
    Cell(*calendar, 5, 3, 2025)->toggleComponent().Press();
    calendar->AddMonth(1);
    Frames(1);
    Cell(*calendar, 2, 4, 2025)->toggleComponent().Press();
    // Two days in two months are chosen, yet the clearing is announced once.
    calendar->ResetSelection();
    EXPECT_TRUE(calendar->diasSeleccionados().empty());
    EXPECT_FALSE(Cell(*calendar, 2, 4, 2025)->toggleComponent().isOn());
    EXPECT_EQ(cleared, 1);
    calendar->AddMonth(-1);
    Frames(1);
    EXPECT_FALSE(Cell(*calendar, 5, 3, 2025)->toggleComponent().isOn()) << "a day of another month is cleared too";
}

// Every kind of day the user can choose shows as chosen whenever its month is shown again,
// marked or not, on both the several-day and the single-day calendar.
TEST_F(CalendarTest, EverySelectedDayIsShownSelectedAfterNavigation) {
    for (const bool multiple : {true, false}) {
        SCOPED_TRACE(multiple ? "several days" : "one day");
        Platform::Runtime::ResetForTests();
        Show(multiple);
        calendar->InitCalendar(3, 2025, [](const DateTime&, const DateTime&) { return std::vector<DateTime>{{2025, 3, 5}}; });
        ASSERT_TRUE(Cell(*calendar, 9, 3, 2025)->toggleComponent().Press()) << "a day without jumps";
        calendar->AddMonth(1);
        Frames(1);
        calendar->AddYear(-1);
        Frames(1);
        // March 2025 went to April 2025 and April 2024; these two moves return through April 2025
        // to March with no frame between them.
        calendar->AddYear(1);
        calendar->AddMonth(-1);
        Frames(1);
        EXPECT_TRUE(Cell(*calendar, 9, 3, 2025)->toggleComponent().isOn());
        EXPECT_EQ(calendar->diasSeleccionados(), (std::vector<DateTime>{{2025, 3, 9}}));
    }
}

// The source is asked for the shown month only: its first day and the next month's.
TEST_F(CalendarTest, TheSourceIsAskedForTheShownMonth) {
    Show();
    std::vector<std::pair<DateTime, DateTime>> asked;
    // December makes the end of the range fall in the next year, on 1 January 2025.
    calendar->InitCalendar(12, 2024, [&](const DateTime& first, const DateTime& end) {
        asked.emplace_back(first, end);
        return std::vector<DateTime>();
    });
    // Two months are one move, so January is not asked for.
    calendar->AddMonth(2);
    EXPECT_EQ(asked, (std::vector<std::pair<DateTime, DateTime>>{{{2024, 12, 1}, {2025, 1, 1}}, {{2025, 2, 1}, {2025, 3, 1}}}));
}

TEST_F(CalendarTest, WithoutASubjectTheCalendarShowsOnlyItsMessage) {
    Show();
    calendar->InitCalendar(3, 2025, [](const DateTime&, const DateTime&) { return std::vector<DateTime>{{2025, 3, 5}}; });
    Cell(*calendar, 5, 3, 2025)->toggleComponent().Press();
    calendar->ShowWithoutSubject("Elija un deportista");
    Frames(1);
    EXPECT_TRUE(Cells(*calendar).empty());
    EXPECT_TRUE(calendar->diasSeleccionados().empty());
    EXPECT_EQ(calendar->textFecha->text, "Elija un deportista");
    // Moving by months does not bring the grid back; SetMonth below does.
    calendar->AddMonth(1);
    EXPECT_TRUE(Cells(*calendar).empty());
    calendar->SetMonth(3, 2025);
    EXPECT_EQ(Cells(*calendar).size(), 42u);
}

TEST_F(CalendarTest, AddingNoMonthChangesNothing) {
    Show();
    calendar->SetMonth(3, 2025);
    Frames(1);
    // These are pointers, so the comparison below tells a rebuilt grid from an untouched one even
    // when the dates are the same.
    const auto before = Cells(*calendar);
    const int updatesBefore = updates;
    calendar->AddMonth(0);
    calendar->AddYear(0);
    EXPECT_EQ(Cells(*calendar), before);
    EXPECT_EQ(updates, updatesBefore);
    calendar->AddYear(-1);
    EXPECT_EQ(calendar->currentDateTime(), DateTime(2024, 3, 1));
}

}  // namespace
}  // namespace Quenda::Testing
