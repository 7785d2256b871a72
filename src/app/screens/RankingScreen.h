// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/runtime/ScreenObject.h"

namespace Quenda::App {

// The ranking screen: a group over a range of days, one line per athlete, sortable by any
// column, exported as a workbook.
void BuildRankingScreen(Platform::ScreenObject& root);

}  // namespace Quenda::App
