// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

#include "platform/controls/Image.h"
#include "platform/controls/Label.h"
#include "platform/controls/ToggleCustom.h"
#include "platform/controls/ToggleGroupCustom.h"
#include "platform/locale/DateTime.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectHandle.h"

namespace Quenda::Extra {

// One cell of the month calendar: the day number and the toggle that selects the day.
class DayOfCalendar : public Platform::Component {
public:
    using ValueChanged = std::function<void(DayOfCalendar&, bool)>;

    Platform::ObjectHandle<Platform::Label> label;
    // A marker of the template's look; the calendar leaves it alone.
    Platform::ObjectHandle<Platform::Image> notificacion;

    const Platform::DateTime& dateTime() const { return _dateTime; }
    // The toggle on this cell's object (added when the layout gave it none).
    Platform::ToggleCustom& toggleComponent();

    // Stands the cell for `dateTime`, shows its day number, puts the toggle into `group` and
    // reports every later change of the toggle to `onValueChanged`.
    void SetDay(const Platform::DateTime& dateTime, Platform::ToggleGroupCustom* group, ValueChanged onValueChanged);

private:
    Platform::DateTime _dateTime;
    Platform::ObjectHandle<Platform::ToggleCustom> _toggleComponent;
};

}  // namespace Quenda::Extra
