// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <imgui.h>

#include "platform/controls/LineChart.h"

namespace Quenda::Platform {

// Draws a line chart in its rect: the value axis with its title, ticks and numbers, each series
// as a line through its points (broken where a slot has no value) with a marker on every point,
// every k-th slot label under the plot so none overlap (always the first and the last), the
// end slots set in so their points and labels stay inside, a legend, and the
// values of the slot under the pointer.
void DrawLineChart(LineChart& chart, ImDrawList& drawList, ImVec2 min, ImVec2 max);

}  // namespace Quenda::Platform
