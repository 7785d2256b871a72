// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/runtime/ScreenObject.h"

namespace Quenda::App {

// The progress screen: an athlete and a jump kind over a range of days; the chosen figure per
// testing day (height or power, a repeated-jump kind's tests, a drop-jump kind's figures by drop
// height), the change from the first day to the last, the asymmetry, and the batteries.
void BuildProgresoScreen(Platform::ScreenObject& root);

}  // namespace Quenda::App
