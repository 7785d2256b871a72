#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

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
// source falls are marked; the days the user switches on are kept across month changes.
class Calendar : public Platform::Component {
public:
    static constexpr int CellCount = 42;
    using DateSource = std::function<std::vector<Platform::DateTime>()>;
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
    Platform::Event<> onUpdateDateTime;
    SelectedDayEvent onSelectedDay;

    void InitCalendar(int month, int year, DateSource source);
    void SetMonth(int month, int year);
    void AddMonth(int add);
    void AddYear(int add);
    // Switches off the shown cells; selected days of other months stay selected.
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
};

}  // namespace Quenda::Extra
