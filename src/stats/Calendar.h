// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/controls/Button.h"
#include "platform/controls/Label.h"
#include "platform/controls/ToggleGroupCustom.h"
#include "platform/locale/DateTime.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/ObjectHandle.h"
#include "platform/runtime/ScreenObject.h"
#include "stats/DayOfCalendar.h"
#include "stats/DayType.h"

namespace Quenda::Extra {

// A month calendar: the month's name and year, and 42 day cells (six weeks, Sunday first)
// made anew from three templates each time a month is shown. Days on which a date of the
// source falls are marked; the days the user switches on are kept across month changes and
// shown switched on whenever their month is shown. Without a subject (no athlete chosen) it
// shows only a message: no day, no navigation.
class Calendar : public Platform::Component {
public:
    static constexpr int CellCount = 42;
    // The dates to mark with local time in [first, end): the shown month's first day at 00:00
    // and the next month's.
    using DateSource =
        std::function<std::vector<Platform::DateTime>(const Platform::DateTime& first, const Platform::DateTime& end)>;
    using SelectedDayEvent = Platform::Event<DayOfCalendar&, bool>;

    Calendar();

    const Platform::DateTime& currentDateTime() const { return _currentDateTime; }
    // The selected days, each at 00:00, in the order they were switched on.
    const std::vector<Platform::DateTime>& diasSeleccionados() const { return _diasSeleccionados; }

    // Must yield the dates in ascending order: a date after a later day of the same month
    // marks nothing.
    DateSource funcGetDateTimes;
    Platform::ObjectHandle<Platform::ToggleGroupCustom> toggleGroup;
    Platform::ObjectHandle<Platform::ScreenObject> bodyOfCalendar;
    Platform::ObjectHandle<Platform::Label> textFecha;
    Platform::ObjectHandle<DayOfCalendar> dayNormal;
    Platform::ObjectHandle<DayOfCalendar> dayEntrenamiento;
    Platform::ObjectHandle<DayOfCalendar> dayNoDisponible;
    // The month, year and clearing buttons; closed while there is no subject.
    std::vector<Platform::ObjectHandle<Platform::Button>> navigation;
    Platform::Event<> onUpdateDateTime;
    SelectedDayEvent onSelectedDay;
    // Raised when ResetSelection has switched every selected day off.
    Platform::Event<> onSelectionCleared;

    void InitCalendar(int month, int year, DateSource source);
    // Shows `message` in place of the month, no day cells and no navigation, and forgets the
    // selection, until a month is set again.
    void ShowWithoutSubject(const std::string& message);
    void SetMonth(int month, int year);
    void AddMonth(int add);
    void AddYear(int add);
    // Switches every selected day off, in the shown month and in every other.
    void ResetSelection();
    // The shown cells go away at the end of the frame.
    void ClearMonth();

private:
    void ShowMonth();
    void OnSelectedDayOfCalendar(DayOfCalendar& day, bool b);
    DayOfCalendar* Template(DayType type) const;

    const std::array<std::string, 12> MESES;
    Platform::DateTime _currentDateTime;
    std::vector<Platform::DateTime> _diasSeleccionados;
    bool _hasSubject = true;
};

}  // namespace Quenda::Extra
