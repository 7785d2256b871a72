// SPDX-License-Identifier: GPL-3.0-or-later
#include "stats/DayOfCalendar.h"

#include <string>
#include <utility>

namespace Quenda::Extra {

using namespace Platform;

// Binds a calendar cell's date to the toggle on the same object. SetDay passes toggle changes on
// together with the cell, so the handler can read the date from it.
ToggleCustom& DayOfCalendar::toggleComponent() {
    if (!_toggleComponent) {
        ToggleCustom* toggle = GetComponent<ToggleCustom>();
        if (toggle == nullptr) toggle = &gameObject().AddComponent<ToggleCustom>();
        _toggleComponent = ObjectHandle<ToggleCustom>(toggle);
    }
    return *_toggleComponent;
}

void DayOfCalendar::SetDay(const DateTime& dateTime, ToggleGroupCustom* group, ValueChanged onValueChanged) {
    _dateTime = dateTime;
    if (Label* text = label.get()) text->text = std::to_string(dateTime.day);
    ToggleCustom& toggle = toggleComponent();
    toggle.SetGroup(group);
    // Each call adds a listener and removes none: a second SetDay on the same cell would report to
    // both handlers.
    toggle.onValueChanged.Add([this, onValueChanged = std::move(onValueChanged)](bool on) {
        if (onValueChanged) onValueChanged(*this, on);
    });
}

}  // namespace Quenda::Extra
