// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/runtime/ScreenObject.h"

namespace Quenda::App {

// "Usuarios": the athletes of the chosen group; open goes to the training calendar, with
// direct links to the saved runs and the statistics; new, edit and delete.
void BuildUsuariosScreen(Platform::ScreenObject& root);

}  // namespace Quenda::App
