#pragma once

#include <imgui.h>

#include "platform/controls/BarChart.h"

namespace Quenda::Platform {

// Draws a bar chart in its rect: the value axis on the left with its range, one bar per
// category and group, the category labels (two lines) under the bars, and the hover colour
// under the pointer.
void DrawBarChart(BarChart& chart, ImDrawList& drawList, ImVec2 min, ImVec2 max);

}  // namespace Quenda::Platform
