// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gui/BarChartDrawer.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/controls/SlotAxis.h"
#include "platform/gui/ColorConversion.h"

namespace Quenda::Platform {

// Splits the rect into margins and a plot area, then draws the value scale, the bars with their
// values and the category names. Ticks, growing bars and target values all pass through
// BarFraction, so they share one scale. The window of visible categories is settled before the
// bars, since slot width, name thinning and hover all depend on it. The chart is also written to:
// firstVisible when the wheel moves the window, and hoveredCategory once the categories have been
// gone through.
void DrawBarChart(BarChart& chart, ImDrawList& drawList, ImVec2 min, ImVec2 max) {
    ImFont* font = ImGui::GetFont();
    const float fontSize = ImGui::GetFontSize() * 0.8f;
    const float axisWidth = 60.0f;
    const float titleHeight = chart.axisTitle.empty() ? fontSize * 0.5f : fontSize * 1.4f;
    const float valueHeight = fontSize * 1.2f;
    const float labelHeight = fontSize * 2.4f;
    const ImVec2 plotMin(min.x + axisWidth, min.y + titleHeight + valueHeight);
    const ImVec2 plotMax(max.x - 8.0f, max.y - labelHeight);
    // A rect 68 pixels wide or less leaves no plot (60 for the axis, 8 on the right). Past this
    // line plotWidth and plotHeight are positive, which the divisions below count on.
    if (plotMax.x <= plotMin.x || plotMax.y <= plotMin.y) return;

    const ImU32 axisColour = ToU32(chart.axisColor);
    const ImU32 gridColour = ToU32(chart.axisColor, 0.15f);
    const ImU32 labelColour = ToU32(chart.labelColor);
    if (!chart.axisTitle.empty()) {
        drawList.AddText(font, fontSize, ImVec2(min.x + 2.0f, min.y), labelColour, chart.axisTitle.c_str());
    }

    // Ticks and their numbers, on the same scale as the bars.
    const BarChart::Axis& axis = chart.DrawnAxis();
    const float plotHeight = plotMax.y - plotMin.y;
    // A low chart numbers every other tick (or fewer), so the numbers never touch.
    const float tickGap = plotHeight / static_cast<float>(std::max<std::size_t>(1, axis.ticks.size() - 1));
    // With a font size of 16 a number needs 20.8 pixels; ticks 8 pixels apart give ceil(2.6) = 3,
    // so ticks 0, 3 and 6 are numbered.
    const std::size_t every = std::max(1, static_cast<int>(std::ceil(fontSize * 1.3f / std::max(1.0f, tickGap))));
    for (std::size_t i = 0; i < axis.ticks.size(); ++i) {
        // Screen y grows downwards: fraction 0 lies on plotMax.y and fraction 1 on plotMin.y.
        const float y = plotMax.y - plotHeight * chart.BarFraction(axis.ticks[i]);
        if (i % every == 0) {
            const std::string& text = axis.tickTexts[i];
            const ImVec2 size = font->CalcTextSizeA(fontSize, axisWidth, 0.0f, text.c_str());
            drawList.AddText(font, fontSize, ImVec2(plotMin.x - 6.0f - size.x, y - size.y * 0.5f), labelColour,
                             text.c_str());
        }
        drawList.AddLine(ImVec2(plotMin.x - 4.0f, y), ImVec2(plotMin.x, y), axisColour, 1.0f);
        if (i > 0) drawList.AddLine(ImVec2(plotMin.x, y), ImVec2(plotMax.x, y), gridColour, 1.0f);
    }
    drawList.AddLine(ImVec2(plotMin.x, plotMin.y), ImVec2(plotMin.x, plotMax.y), axisColour, 1.5f);
    drawList.AddLine(ImVec2(plotMin.x, plotMax.y), ImVec2(plotMax.x, plotMax.y), axisColour, 1.5f);

    const int categories = chart.TotalCategories();
    if (categories == 0) {
        // Without categories the loop that finds the hovered one is not reached, so an old index
        // is cleared here.
        chart.hoveredCategory = -1;
        return;
    }
    // At least 1 because it divides the slot below. The bar loop uses the raw count, so a chart
    // without groups draws no bars.
    const int groups = std::max(1, chart.TotalGroups());
    const float plotWidth = plotMax.x - plotMin.x;
    // A plot 600 wide with a minimum slot of 45 fits 13 categories; one is shown even when its
    // slot is wider than the plot.
    const int fitting = std::max(1, static_cast<int>(plotWidth / std::max(1.0f, chart.minimumSlot.get())));
    const int visible = std::min(categories, fitting);
    const ImVec2 mouse = ImGui::GetIO().MousePos;
    const bool pointerInside = mouse.x >= min.x && mouse.x < max.x && mouse.y >= min.y && mouse.y < max.y;
    // A negative firstVisible follows the end: 2000 categories with 10 visible start at 1990. A
    // stored index is clamped, as the count or the width may have changed since.
    int first = chart.firstVisible.get() < 0 ? categories - visible : std::clamp(chart.firstVisible.get(), 0, categories - visible);
    if (visible < categories && pointerInside && ImGui::GetIO().MouseWheel != 0.0f) {
        // Each notch moves half a window, 5 categories when 10 are visible, and a positive wheel
        // moves towards the first. Storing the result ends the following of the end, even on the
        // last window.
        const int steps = static_cast<int>(std::lround(ImGui::GetIO().MouseWheel)) * std::max(1, visible / 2);
        first = std::clamp(first - steps, 0, categories - visible);
        chart.firstVisible = first;
    }
    if (visible < categories) {
        const std::string range = std::to_string(first + 1) + "\xE2\x80\x93" + std::to_string(first + visible) + " de " +
                                  std::to_string(categories);
        const ImVec2 size = font->CalcTextSizeA(fontSize, plotWidth, 0.0f, range.c_str());
        drawList.AddText(font, fontSize, ImVec2(plotMax.x - size.x, min.y), labelColour, range.c_str());
    }

    const float slot = plotWidth / static_cast<float>(visible);
    // The bars of one category take at most 80% of its slot: a slot of 60 with 3 groups allows 16
    // each.
    const float barWidth = std::min(chart.barWidth.get(), slot * 0.8f / static_cast<float>(groups));
    // Names too wide for their slot are thinned to every k-th, always the first and the last.
    float widestName = 0.0f;
    for (int v = 0; v < visible; ++v) {
        const std::string& name = chart.GetCategoryName(first + v);
        widestName = std::max(widestName, font->CalcTextSizeA(fontSize, slot, 0.0f, name.c_str()).x);
    }
    // Indexed by place in the window, as v is, not by category.
    std::vector<bool> named(static_cast<std::size_t>(visible), false);
    for (const int v : SlotAxis{plotMin.x, plotMax.x, slot * 0.5f, visible}.LabelledSlots(widestName + 6.0f)) {
        named[static_cast<std::size_t>(v)] = true;
    }
    int hovered = -1;
    for (int v = 0; v < visible; ++v) {
        const int c = first + v;
        const float centre = plotMin.x + slot * (static_cast<float>(v) + 0.5f);
        float left = centre - barWidth * static_cast<float>(groups) * 0.5f;
        const ImU32 colour = ToU32(chart.BarColor(c));
        for (int g = 0; g < chart.TotalGroups(); ++g, left += barWidth) {
            const float fraction = chart.BarFraction(chart.GetValue(c, g));
            // One pixel is trimmed from each side, which leaves a gap of two between neighbouring
            // bars.
            const ImVec2 barMin(left + 1.0f, plotMax.y - plotHeight * fraction);
            const ImVec2 barMax(left + barWidth - 1.0f, plotMax.y);
            if (barMax.y - barMin.y >= 0.5f) drawList.AddRectFilled(barMin, barMax, colour, 2.0f);
            // The value stands above where the bar is heading, so it does not move while the bar grows.
            const float top = plotMax.y - plotHeight * chart.BarFraction(chart.GetTargetValue(c, g));
            const std::string& text = chart.ValueText(c, g);
            const ImVec2 size = font->CalcTextSizeA(fontSize, slot, 0.0f, text.c_str());
            drawList.AddText(font, fontSize, ImVec2(left + barWidth * 0.5f - size.x * 0.5f, top - size.y - 1.0f),
                             labelColour, text.c_str());
        }
        // The whole slot counts, not just the bar, so a very short bar can still be hovered; the
        // name area below the plot belongs to it too.
        if (pointerInside && mouse.x >= centre - slot * 0.5f && mouse.x < centre + slot * 0.5f && mouse.y >= plotMin.y) {
            hovered = c;
        }
        // Comes after the hover test, so a category whose name was thinned out still responds to
        // the pointer.
        if (!named[static_cast<std::size_t>(v)]) continue;
        // The category name holds its two label lines separated by a line break.
        const std::string& name = chart.GetCategoryName(c);
        const ImVec2 size = font->CalcTextSizeA(fontSize, slot, 0.0f, name.c_str());
        drawList.AddText(font, fontSize, ImVec2(centre - size.x * 0.5f, plotMax.y + 2.0f), labelColour, name.c_str());
    }
    chart.hoveredCategory = hovered;
}

}  // namespace Quenda::Platform
