// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/runtime/ScreenObject.h"

namespace Quenda::App {

// "Preferencias": the ranges of plausible jumps. Reached from "Conexion".
void BuildPreferenciasScreen(Platform::ScreenObject& root);

}  // namespace Quenda::App
