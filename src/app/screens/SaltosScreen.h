// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/runtime/ScreenObject.h"

namespace Quenda::App {

// The series screen: the setup form (list, athlete, jump kind, take-off, drop-jump comment,
// repetitions), start, the run's jump rows and save; the connection indicator and back to
// "Inicio".
void BuildSaltosScreen(Platform::ScreenObject& root);

}  // namespace Quenda::App
