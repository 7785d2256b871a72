// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/runtime/Runtime.h"

namespace Quenda::App {

// Registers every screen of the application; the order gives the screen indexes.
void RegisterScreens(Platform::Runtime& runtime);

}  // namespace Quenda::App
