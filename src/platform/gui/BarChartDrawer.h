// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <imgui.h>

#include "platform/controls/BarChart.h"

namespace Quenda::Platform {

// Draws a bar chart in its rect: the value axis on the left with its title, its ticks and
// their numbers, the bars drawn from the axis's base, each bar's value above it, the category
// labels (two lines) under the bars (every k-th when they are wider than their slots, always
// the first and the last), and the hover colour under the pointer. When more
// categories than fit at the chart's minimum slot, a window of them is drawn with the range
// shown ("1–10 de 2000"), and the pointer's wheel moves the window. The work per frame is
// bounded by what is drawn, whatever the number of categories.
void DrawBarChart(BarChart& chart, ImDrawList& drawList, ImVec2 min, ImVec2 max);

}  // namespace Quenda::Platform
