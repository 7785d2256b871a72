// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/screens/CalendarioScreen.h"

#include "app/screens/ScreenKit.h"
#include "lists/FooterActions.h"
#include "lists/TituloSeleccion.h"
#include "platform/controls/Image.h"
#include "platform/controls/ToggleCustom.h"
#include "stats/CalendarEntrenamientos.h"
#include "stats/DayOfCalendar.h"

namespace Quenda::App {

using namespace Platform;

namespace {

// A day cell: the toggle carries the look, the label the day number. Days of the shown month
// with jumps are green, plain days white, days of the neighbouring months grey and closed to
// input; a selected day shows its toggle on.
Extra::DayOfCalendar& AddDayTemplate(ScreenObject& parent, const char* name, Color background, Color text,
                                     bool interactable) {
    // The callback must have run by the time AddChild returns, because the return statement
    // dereferences the DayOfCalendar it adds. The colours and the flag are captured by value.
    ScreenObject& object = parent.AddChild(name, [=](ScreenObject& self) {
        self.AddComponent<Image>().color = background;
        auto& toggle = self.AddComponent<ToggleCustom>();
        toggle.SetInteractable(interactable);
        auto& label = self.AddComponent<Label>();
        label.color = text;
        self.AddComponent<Extra::DayOfCalendar>().label = label;
    });
    return *object.GetComponent<Extra::DayOfCalendar>();
}

}  // namespace

// Builds the parts in the order they appear and stores each one the Calendar component works with
// in its fields: the toggle group, the title, the empty body grid, the three templates and the
// buttons. No day cells are made here. The returned component lives on the "calendar" child, so
// the reference is good only as long as that object.
Extra::Calendar& BuildCalendar(ScreenObject& parent, bool multipleSelection) {
    ScreenObject& object = parent.AddChild("calendar");
    auto& calendar = object.AddComponent<Extra::Calendar>();
    auto& group = object.AddComponent<ToggleGroupCustom>();
    group.allowMultipleSelection = multipleSelection;
    group.allowSwitchOff = true;
    calendar.toggleGroup = group;

    ScreenObject& header = ScreenKit::AddRow(object, "Cabecera");
    // One signed month count describes all four steps: -12 is a multiple of 12 and becomes
    // AddYear(-1), while 1 becomes AddMonth(1). The click handler outlives this function, so it
    // refers to the calendar component and keeps its own copy of months.
    auto navigate = [&calendar, &header](const char* name, const char* caption, int months) {
        Button& button = ScreenKit::AddButton(header, name, caption);
        button.onClick.Add([&calendar, months] {
            if (months % 12 == 0) {
                calendar.AddYear(months / 12);
            } else {
                calendar.AddMonth(months);
            }
        });
        calendar.navigation.emplace_back(button);
    };
    // The call order is the layout order: the two steps back, the title, then the two steps
    // forward.
    navigate("btnAddYearMenos", "«", -12);
    navigate("btnAddMonthMenos", "‹", -1);
    auto& title = ScreenKit::AddLabel(header, "textFecha", "");
    title.fontSize = 22.0f;
    calendar.textFecha = title;
    navigate("btnAddMonthMas", "›", 1);
    navigate("btnAddYearMas", "»", 12);

    ScreenObject& weekdays = object.AddChild("DiasSemana");
    auto& weekdaysBox = weekdays.AddComponent<RectBox>();
    weekdaysBox.direction = RectBox::Direction::Grid;
    weekdaysBox.columns = 7;
    // The week starts on Sunday, and X stands for miércoles, to keep it apart from the M of
    // martes. The first column of the body grid has to be Sunday too, or the days would sit under
    // the wrong letters.
    for (const char* day : {"D", "L", "M", "X", "J", "V", "S"}) ScreenKit::AddLabel(weekdays, day, day);

    ScreenObject& body = object.AddChild("bodyOfCalendar");
    auto& bodyBox = body.AddComponent<RectBox>();
    bodyBox.direction = RectBox::Direction::Grid;
    bodyBox.columns = 7;
    calendar.bodyOfCalendar = body;

    ScreenObject& templates = object.AddChild("Plantillas");
    // Switched off before the templates are added, so they are created under an inactive parent
    // and do not show up as stray days.
    templates.SetActive(false);
    calendar.dayNormal = AddDayTemplate(templates, "dayNormal", Color::White(), Color::Black(), true);
    calendar.dayEntrenamiento =
        AddDayTemplate(templates, "dayEntrenamiento", {0.30f, 0.75f, 0.40f, 1.0f}, Color::Black(), true);
    calendar.dayNoDisponible =
        AddDayTemplate(templates, "dayNoDisponible", {0.85f, 0.85f, 0.85f, 1.0f}, {0.55f, 0.55f, 0.55f, 1.0f}, false);

    Button& reset = ScreenKit::AddButton(object, "btnResetSelection", "Borrar selección");
    reset.onClick.Add([&calendar] { calendar.ResetSelection(); });
    // The reset button joins the four step buttons, which makes five entries in navigation.
    calendar.navigation.emplace_back(reset);
    return calendar;
}

// Connects the calendar to the CalendarEntrenamientos controller in both directions: the
// controller gets references to the calendar and the footer action, and the calendar's events call
// back into the controller. The components sit on root or below it, and the handlers hold them by
// reference, so they depend on the tree staying alive.
void BuildCalendarioScreen(ScreenObject& root) {
    root.AddComponent<RectBox>().padding = ScreenKit::ScreenPadding;
    root.AddComponent<DatabaseComponent>();
    auto& utility = root.AddComponent<UIUtility>();
    auto& controller = root.AddComponent<CalendarEntrenamientos>();

    auto& titulo = root.AddComponent<TituloSeleccion>();
    titulo.titulo = ScreenKit::AddTitle(root, "Calendario de entrenamientos");
    titulo.mostrando = ScreenKit::AddLabel(root, "textMostrando", "");
    Extra::Calendar& calendar = BuildCalendar(root, true);
    controller.calendar = calendar;

    ScreenObject& footer = ScreenKit::AddRow(root, "Acciones");
    ScreenKit::AddBackButton(footer, utility, "Usuarios");
    auto& openButton = ScreenKit::AddButton(footer, "openAction", "Ver saltos");
    // FooterActions goes on the button's own object, with limits of 1 and 31, and the controller
    // reaches it through openAction.
    auto& openAction = openButton.gameObject().AddComponent<FooterActions>();
    openAction.numberMinToBeAvailable = 1;
    openAction.numberMaxToBeAvailable = 31;
    controller.openAction = openAction;
    openButton.onClick.Add([&controller] { controller.Open("Entrenamientos"); });

    // Both events end in the same check, so the footer action is evaluated again after a day
    // changes and after the selection is cleared. The day and the flag are dropped, as
    // CheckFooterAction takes no arguments.
    calendar.onSelectedDay.Add([&controller](Extra::DayOfCalendar&, bool) { controller.CheckFooterAction(); });
    calendar.onSelectionCleared.Add([&controller] { controller.CheckFooterAction(); });
}

}  // namespace Quenda::App
