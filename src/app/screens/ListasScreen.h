// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/runtime/ScreenObject.h"

namespace Quenda::App {

// "Listas": the groups of athletes with their footer (open, new, edit, delete) and the form
// and confirmation panels.
void BuildListasScreen(Platform::ScreenObject& root);

}  // namespace Quenda::App
