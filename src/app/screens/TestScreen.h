// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/runtime/ScreenObject.h"

namespace Quenda::App {

// The test battery screen: the setup form without the jump-kind choice, start, the expected
// jump kind, the nine jump rows with selection for repeating, the next-block control, the
// battery result with the power estimate of each block, and save; the connection indicator
// and back to "Inicio".
void BuildTestScreen(Platform::ScreenObject& root);

}  // namespace Quenda::App
