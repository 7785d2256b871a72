// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/runtime/ScreenObject.h"

namespace Quenda::App {

// The start screen: title, choice of training kind, buttons to the other screens, exit, the
// version label and the privacy panel.
void BuildInicioScreen(Platform::ScreenObject& root);

}  // namespace Quenda::App
