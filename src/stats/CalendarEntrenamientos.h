// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "lists/FooterActions.h"
#include "shell/DatabaseComponent.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectHandle.h"
#include "stats/Calendar.h"

namespace Quenda {

// The training calendar: marks the days on which the chosen athlete has jumps of the chosen
// kind of training, and opens the saved runs of the days the user selects.
class CalendarEntrenamientos : public Platform::Component {
public:
    // The calendar's message while no athlete is chosen.
    static constexpr const char* SinDeportista = "Elija un deportista";

    // When unset, the screen's DatabaseComponent.
    Platform::ObjectHandle<DatabaseComponent> dbManager;
    Platform::ObjectHandle<Extra::Calendar> calendar;
    Platform::ObjectHandle<FooterActions> openAction;

    // The open button follows the number of selected days.
    void CheckFooterAction();
    // Stores the selected days under "Dias" and goes to the named screen.
    void Open(const std::string& screenName);

protected:
    void Start() override;

private:
    Platform::Database* Database();
};

}  // namespace Quenda
