// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/runtime/ScreenObject.h"

namespace Quenda::App {

// The sensitivity screen: three options of one group and the apply button.
void BuildSensibilidadScreen(Platform::ScreenObject& root);

}  // namespace Quenda::App
