// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/runtime/ScreenObject.h"

namespace Quenda::App {

// The statistics screen: a range of days and a jump kind, the count and means of the
// athlete's jumps, and the chart of the runs' mean heights; for a repeated-jump kind, each
// test's results and its fatigue chart.
void BuildEstadisticasScreen(Platform::ScreenObject& root);

}  // namespace Quenda::App
