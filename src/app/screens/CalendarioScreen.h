// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/runtime/ScreenObject.h"
#include "stats/Calendar.h"

namespace Quenda::App {

// A month calendar laid out under parent: title, month and year steps, the grid of seven
// columns, and the three day templates kept under a hidden holder.
Extra::Calendar& BuildCalendar(Platform::ScreenObject& parent, bool multipleSelection);

// The training calendar: pick days with jumps of the chosen athlete and open their runs.
void BuildCalendarioScreen(Platform::ScreenObject& root);

}  // namespace Quenda::App
