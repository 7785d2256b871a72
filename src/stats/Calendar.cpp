// SPDX-License-Identifier: GPL-3.0-or-later
#include "stats/Calendar.h"

#include <algorithm>
#include <utility>

#include "platform/controls/ToggleCustom.h"
#include "platform/log/Log.h"
#include "platform/runtime/Runtime.h"

namespace Quenda::Extra {

using namespace Platform;

Calendar::Calendar()
    : MESES{"ENERO", "FEBRERO", "MARZO",      "ABRIL",   "MAYO",      "JUNIO",
            "JULIO", "AGOSTO",  "SEPTIEMBRE", "OCTUBRE", "NOVIEMBRE", "DICIEMBRE"} {}

// The source must be in place before SetMonth, which draws the month and queries it at once. An
// empty source is allowed and leaves every day unmarked.
void Calendar::InitCalendar(int month, int year, DateSource source) {
    funcGetDateTimes = std::move(source);
    SetMonth(month, year);
}

// Clearing _hasSubject makes AddMonth and AddYear do nothing until SetMonth is called again. The
// selection is dropped without emitting onSelectionCleared.
void Calendar::ShowWithoutSubject(const std::string& message) {
    _hasSubject = false;
    ClearMonth();
    _diasSeleccionados.clear();
    if (Label* title = textFecha.get()) title->text = message;
    for (const auto& button : navigation) {
        if (Button* target = button.get()) target->interactable = false;
    }
}

void Calendar::SetMonth(int month, int year) {
    _hasSubject = true;
    for (const auto& button : navigation) {
        if (Button* target = button.get()) target->interactable = true;
    }
    // Always the first of the month. ShowMonth takes the weekday of this date to place day 1, and
    // adding months never meets a day that the target month lacks, as the 31st would.
    _currentDateTime = DateTime(year, month, 1);
    ShowMonth();
    // Emitted after ShowMonth, so that listeners find the new month already drawn.
    onUpdateDateTime.Emit();
}

void Calendar::AddMonth(int add) {
    if (add == 0 || !_hasSubject) return;
    _currentDateTime = _currentDateTime.AddMonths(add);
    ShowMonth();
    onUpdateDateTime.Emit();
}

void Calendar::AddYear(int add) {
    if (add == 0 || !_hasSubject) return;
    _currentDateTime = _currentDateTime.AddYears(add);
    ShowMonth();
    onUpdateDateTime.Emit();
}

void Calendar::ResetSelection() {
    if (ToggleGroupCustom* group = toggleGroup.get()) group->SetAllTogglesOff();
    // Days of months not shown have no cell to switch off.
    _diasSeleccionados.clear();
    // Comes last, so that listeners see an empty selection.
    onSelectionCleared.Emit();
}

void Calendar::ClearMonth() {
    ScreenObject* body = bodyOfCalendar.get();
    if (body == nullptr) return;
    for (DayOfCalendar* day : body->GetComponentsInChildren<DayOfCalendar>()) {
        // Destroyed cells stay in the tree until the end of the frame, so a second redraw in the
        // same frame finds them again and must pass over them.
        if (day->gameObject().isDestroyQueued()) continue;
        // A cell waiting for the end of the frame must not take part in the group any more:
        // a single-choice group would switch it off, and its report would drop its day from
        // the selection.
        day->toggleComponent().SetGroup(nullptr);
        Runtime::Instance().Destroy(day->gameObject());
    }
}

DayOfCalendar* Calendar::Template(DayType type) const {
    switch (type) {
        case DayType::Normal: return dayNormal.get();
        case DayType::Disponible: return dayEntrenamiento.get();
        case DayType::NoDisponible: return dayNoDisponible.get();
    }
    return nullptr;
}

void Calendar::ShowMonth() {
    ClearMonth();
    const DateTime c = _currentDateTime;

    std::vector<int> marked;
    if (funcGetDateTimes) {
        // The source is asked for the range from the first of this month to the first of the next.
        // The filter drops dates of another month, so a source that includes the end date marks
        // nothing wrong.
        for (const DateTime& date : funcGetDateTimes(c, c.AddMonths(1))) {
            if (date.month == c.month && date.year == c.year) marked.push_back(date.day);
        }
    }

    if (Label* title = textFecha.get()) title->text = MESES[c.month - 1] + "\n" + std::to_string(c.year);

    ScreenObject* body = bodyOfCalendar.get();
    if (body == nullptr) {
        Log::Error("Calendario: falta el contenedor de los días");
        return;
    }

    // Turns a cell index into a day number. If DayOfWeek() is 3, offset is -2: cells 0 to 2 get
    // -2, -1 and 0, which belong to the previous month, and cell 3 gets day 1.
    const int offset = 1 - c.DayOfWeek();
    const DateTime previous = c.AddMonths(-1);
    const DateTime next = c.AddMonths(1);
    const int daysBefore = DateTime::DaysInMonth(previous.year, previous.month);
    const int days = DateTime::DaysInMonth(c.year, c.month);
    std::size_t k = 0;

    for (int i = 0; i < CellCount; ++i) {
        const int d = i + offset;
        DateTime date;
        DayType type = DayType::Normal;
        if (d <= 0) {
            // d is zero or negative here and counts back from the month's end: with 31 days
            // before, d = -2 gives the 29th and d = 0 the 31st.
            date = DateTime(previous.year, previous.month, daysBefore + d);
            type = DayType::NoDisponible;
        } else if (d > days) {
            // Continues into the next month: with 30 days in this one, d = 31 becomes the 1st.
            date = DateTime(next.year, next.month, d - days);
            type = DayType::NoDisponible;
        } else {
            date = DateTime(c.year, c.month, d);
            bool isMarked = false;
            // Walks marked in step with the days, so the source must deliver its dates in
            // ascending order; a day lower than one already passed would stop k for the rest of
            // the month. Repeated dates are consumed together: with {3, 3, 9}, day 3 moves k to 2
            // and day 9 matches next.
            while (k < marked.size() && marked[k] == d) {
                ++k;
                isMarked = true;
            }
            if (isMarked) type = DayType::Disponible;
        }

        DayOfCalendar* original = Template(type);
        // A missing template ends the drawing; the cells made so far stay on the screen.
        if (original == nullptr) {
            Log::Error("Calendario: falta una plantilla de día");
            return;
        }
        ScreenObject& clone = Runtime::Instance().Instantiate(original->gameObject(), *body);
        // Templates are kept hidden; their cells are shown.
        clone.SetActive(true);
        DayOfCalendar* cell = clone.GetComponent<DayOfCalendar>();
        if (cell == nullptr) {
            Log::Error("Calendario: la plantilla de día no tiene celda");
            // The copy is already in the body, so it has to be removed. ClearMonth looks for
            // DayOfCalendar components and would not find it.
            Runtime::Instance().Destroy(clone);
            return;
        }
        if (type != DayType::NoDisponible) {
            // Restored before the listener is added, so restoring is not reported as a change.
            const bool selected = std::find(_diasSeleccionados.begin(), _diasSeleccionados.end(), date) !=
                                  _diasSeleccionados.end();
            cell->toggleComponent().SetIsOnWithoutNotify(selected);
        }
        // The listener holds a handle instead of a plain pointer, so a report that arrives after
        // the calendar is gone is ignored.
        cell->SetDay(date, toggleGroup.get(), [calendar = ObjectHandle<Calendar>(this)](DayOfCalendar& day, bool b) {
            if (Calendar* owner = calendar.get()) owner->OnSelectedDayOfCalendar(day, b);
        });
        clone.SetName("Dia " + std::to_string(date.day) + "/" + std::to_string(date.month) + "/" +
                      std::to_string(date.year));
    }
}

// Keeps _diasSeleccionados in the order the days were chosen, across months; ShowMonth reads it to
// restore the cells. Switching off a day that is not in the list changes nothing, which can happen
// once the list has been cleared. Listeners are told after the list is updated.
void Calendar::OnSelectedDayOfCalendar(DayOfCalendar& day, bool b) {
    if (b) {
        _diasSeleccionados.push_back(day.dateTime());
    } else {
        const auto found = std::find(_diasSeleccionados.begin(), _diasSeleccionados.end(), day.dateTime());
        if (found != _diasSeleccionados.end()) _diasSeleccionados.erase(found);
    }
    onSelectedDay.Emit(day, b);
}

}  // namespace Quenda::Extra
