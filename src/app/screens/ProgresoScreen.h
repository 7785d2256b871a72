// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/runtime/ScreenObject.h"

namespace Quenda::App {

// The progress screen: an athlete and a jump kind over a range of days; the best and mean
// height per testing day, the change from the first day to the last, and the batteries.
void BuildProgresoScreen(Platform::ScreenObject& root);

}  // namespace Quenda::App
