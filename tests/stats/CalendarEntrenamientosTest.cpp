// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lists/FooterActions.h"
#include "platform/controls/Button.h"
#include "records/DateTimeExtend.h"
#include "stats/CalendarEntrenamientos.h"
#include "stats/StatsFixture.h"

namespace Quenda::Testing {
namespace {

using Extra::Calendar;
using Extra::DayType;
using Platform::DateTime;

// Tests the controller that marks an athlete's training days on a calendar and hands the chosen
// days to another screen. SetUp stores the jumps, a case then writes the athlete and the training
// type to the settings, and Build creates the screen from them, so settings must come before
// Build. Pressing a day's toggle makes the controller check the open button again, and Open writes
// the selected days to the settings before the next screen reads them.
class CalendarEntrenamientosTest : public StatsTest {
protected:
    void SetUp() override {
        StatsTest::SetUp();
        // Athlete 1 has plain jumps on 2 March and 1 April and a test on 5 March. The 20 March
        // jump is athlete 2's and must not appear in the calendar of athlete 1.
        Jump(1, {2025, 3, 2, 10, 0, 0}, "ABALAKOK", 30.0f);
        Jump(1, {2025, 3, 5, 9, 0, 0}, "SQUAT JUMP", 30.0f, true);
        Jump(1, {2025, 4, 1, 9, 0, 0}, "ABALAKOK", 30.0f);
        Jump(2, {2025, 3, 20, 9, 0, 0}, "ABALAKOK", 30.0f);
    }

    void Build() {
        Load([this](Platform::ScreenObject& root) {
            AddDatabase(root);
            calendar = &AddCalendar(root, true);
            Platform::ScreenObject& open = root.AddChild("openAction");
            button = &open.AddComponent<Platform::Button>();
            openAction = &open.AddComponent<FooterActions>();
            openAction->numberMaxToBeAvailable = 10;
            auto& controller = root.AddComponent<CalendarEntrenamientos>();
            controller.calendar = *calendar;
            controller.openAction = *openAction;
            // The capture refers to the component itself and not to the local name, so it stays
            // valid after this builder returns.
            calendar->onSelectedDay.Add([&controller](Extra::DayOfCalendar&, bool) { controller.CheckFooterAction(); });
            this->controller = &controller;
        });
        Frames(1);
    }

    // Collects bare day numbers in cell order, without the month, so the expected lists hold for
    // the month on display.
    std::vector<int> MarkedDays() const {
        std::vector<int> days;
        for (auto* cell : Cells(*calendar)) {
            if (KindOf(*cell) == DayType::Disponible) days.push_back(cell->dateTime().day);
        }
        return days;
    }

    // Gives the timestamp of the day without an hour. The jump of 2 March was made at 10:00, but
    // Open stores the day and not the moment of the jump.
    static std::string Stamp(int y, int m, int d) { return std::to_string(DateTimeExtend::ToUnixTimestamp({y, m, d})); }

    Calendar* calendar = nullptr;
    Platform::Button* button = nullptr;
    FooterActions* openAction = nullptr;
    CalendarEntrenamientos* controller = nullptr;
};

TEST_F(CalendarEntrenamientosTest, MarksOnlyTheAthletesDaysOfTheChosenTraining) {
    struct Case {
        const char* tipo;
        std::vector<int> days;
    };
    for (const Case& c : {Case{"test", {5}}, Case{"saltos", {2}}, Case{"", {2}}}) {
        SCOPED_TRACE(c.tipo);
        // All the cases run inside one test, so each needs a fresh runtime. The settings follow
        // the reset and precede Build, which reads them.
        Platform::Runtime::ResetForTests();
        settings().SetInt("Usuario", 1);
        settings().SetString("tipo_entrenamiento", c.tipo);
        Build();
        EXPECT_EQ(calendar->textFecha->text, "MARZO\n2025");
        EXPECT_EQ(MarkedDays(), c.days);
    }
}

TEST_F(CalendarEntrenamientosTest, WithoutAnAthleteTheCalendarAsksForOneAndOffersNothing) {
    Build();
    EXPECT_EQ(calendar->textFecha->text, "Elija un deportista");
    EXPECT_TRUE(Cells(*calendar).empty());
    EXPECT_FALSE(button->interactable);
    // Moving by month or year must not fill the calendar or replace the request with a month name.
    calendar->AddMonth(1);
    calendar->AddYear(-1);
    EXPECT_TRUE(Cells(*calendar).empty()) << "no navigation without an athlete";
    EXPECT_EQ(calendar->textFecha->text, "Elija un deportista");
}

TEST_F(CalendarEntrenamientosTest, OpenStoresTheDaysInSelectionOrderAcrossMonths) {
    settings().SetInt("Usuario", 1);
    Build();
    EXPECT_FALSE(button->interactable);
    Cell(*calendar, 2, 3, 2025)->toggleComponent().Press();
    EXPECT_TRUE(button->interactable);
    calendar->AddMonth(1);
    Frames(1);
    // This day is in another month than the first, so the selection has to be kept outside the
    // cells on display.
    Cell(*calendar, 1, 4, 2025)->toggleComponent().Press();
    calendar->AddMonth(-1);
    Frames(1);
    // The cell is fetched again after going to April and back, and it must come up already
    // pressed.
    EXPECT_TRUE(Cell(*calendar, 2, 3, 2025)->toggleComponent().isOn());

    controller->Open("Entrenamientos");
    Frames(1);
    // Days are joined with "|" in the order they were pressed: 2 March, then 1 April.
    EXPECT_EQ(settings().GetString("Dias"), Stamp(2025, 3, 2) + "|" + Stamp(2025, 4, 1));
    EXPECT_EQ(runtime().currentScreenName(), "Entrenamientos");
}

TEST_F(CalendarEntrenamientosTest, OpenWithNothingSelectedStoresTheEmptyText) {
    settings().SetInt("Usuario", 1);
    // An older value is stored first, to show that Open replaces it even when there is nothing to
    // hand over.
    settings().SetString("Dias", "123");
    Build();
    Cell(*calendar, 2, 3, 2025)->toggleComponent().Press();
    // The second press takes the day out again, so the button goes back to disabled.
    Cell(*calendar, 2, 3, 2025)->toggleComponent().Press();
    EXPECT_FALSE(button->interactable);
    controller->Open("Entrenamientos");
    // The key must remain: a removed key would also read back as no text, and HasKey tells the two
    // apart.
    EXPECT_TRUE(settings().HasKey("Dias"));
    EXPECT_EQ(settings().GetString("Dias"), "");
}

}  // namespace
}  // namespace Quenda::Testing
