#pragma once

#include "platform/runtime/ScreenObject.h"

namespace Quenda::App {

// "Preferencias": the ranges of plausible jumps. Reached from "Conexion".
void BuildPreferenciasScreen(Platform::ScreenObject& root);

}  // namespace Quenda::App
