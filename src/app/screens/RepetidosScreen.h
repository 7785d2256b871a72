// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/runtime/ScreenObject.h"

namespace Quenda::App {

// The repeated-jump screen "Saltos repetidos": the setup form (list, athlete, take-off, the
// test's end), start, the time or jumps left, the rebounds' rows, the results with the fatigue
// chart and save; the connection indicator and back to "Inicio".
void BuildRepetidosScreen(Platform::ScreenObject& root);

}  // namespace Quenda::App
