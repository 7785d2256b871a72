// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/runtime/ScreenObject.h"

namespace Quenda::App {

// The connection screen: search for devices, connect, disconnect, the picked device's name and
// the connection indicator.
void BuildConexionScreen(Platform::ScreenObject& root);

}  // namespace Quenda::App
