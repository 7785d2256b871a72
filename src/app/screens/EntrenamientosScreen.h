// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/runtime/ScreenObject.h"

namespace Quenda::App {

// "Entrenamientos": the saved runs of the chosen athlete on the chosen days; open shows a
// run's jumps on a panel, delete removes a run.
void BuildEntrenamientosScreen(Platform::ScreenObject& root);

}  // namespace Quenda::App
