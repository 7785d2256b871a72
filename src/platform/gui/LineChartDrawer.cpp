// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gui/LineChartDrawer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/controls/SlotAxis.h"
#include "platform/gui/ColorConversion.h"

namespace Quenda::Platform {

// Draws a line chart into an ImGui draw list inside the rectangle from min to max, and has to run
// during an ImGui frame because it reads the current font and mouse position. The title and legend
// come first, then the value axis with its grid, the series, the slot labels and last the values
// under the pointer. Two mappings tie these together: SlotAxis turns a slot into x, and the
// chart's drawn axis turns a value into a fraction of the plot height. The slot found under the
// pointer is stored back in the chart.
void DrawLineChart(LineChart& chart, ImDrawList& drawList, ImVec2 min, ImVec2 max) {
    ImFont* font = ImGui::GetFont();
    const float fontSize = ImGui::GetFontSize() * 0.8f;
    const float axisWidth = 60.0f;
    const float titleHeight = fontSize * 1.4f;
    const float labelHeight = fontSize * 1.6f;
    const ImU32 labelColour = ToU32(chart.labelColor);
    const ImU32 axisColour = ToU32(chart.axisColor);
    const ImU32 gridColour = ToU32(chart.axisColor, 0.15f);

    // Title on the left, legend on the right of the top line.
    drawList.AddText(font, fontSize, min, labelColour, chart.axisTitle.c_str());
    // The legend grows leftwards from the right edge, so the series are walked backwards to read
    // in their own order from left to right.
    float legendRight = max.x - 8.0f;
    for (auto it = chart.series().rbegin(); it != chart.series().rend(); ++it) {
        const ImVec2 size = font->CalcTextSizeA(fontSize, max.x - min.x, 0.0f, it->name.c_str());
        const float textLeft = legendRight - size.x;
        drawList.AddText(font, fontSize, ImVec2(textLeft, min.y), labelColour, it->name.c_str());
        drawList.AddRectFilled(ImVec2(textLeft - 16.0f, min.y + size.y * 0.5f - 2.0f),
                               ImVec2(textLeft - 4.0f, min.y + size.y * 0.5f + 2.0f), ToU32(it->color));
        // With the right edge at 500 and a name 40 wide, the text starts at 460, its colour bar
        // spans 444 to 456, and the next name ends at 432.
        legendRight = textLeft - 28.0f;
    }

    // Room is kept on the left for the tick numbers, above for the title line and below for the
    // slot labels.
    const ImVec2 plotMin(min.x + axisWidth, min.y + titleHeight + fontSize * 0.5f);
    const ImVec2 plotMax(max.x - 12.0f, max.y - labelHeight);
    // Past this point the plot has a positive width and height.
    if (plotMax.x <= plotMin.x || plotMax.y <= plotMin.y) return;
    if (!chart.HasValues()) {
        const ImVec2 size = font->CalcTextSizeA(fontSize, plotMax.x - plotMin.x, 0.0f, chart.emptyText.c_str());
        drawList.AddText(font, fontSize,
                         ImVec2((plotMin.x + plotMax.x - size.x) * 0.5f, (plotMin.y + plotMax.y - size.y) * 0.5f),
                         labelColour, chart.emptyText.c_str());
        chart.hoveredSlot = -1;
        return;
    }

    const AxisTicks& axis = chart.DrawnAxis();
    const float plotHeight = plotMax.y - plotMin.y;
    // A low chart numbers every other tick (or fewer), so the numbers never touch.
    const float tickGap = plotHeight / static_cast<float>(std::max<std::size_t>(1, axis.ticks.size() - 1));
    // At font size 16 a number needs 20.8, so ticks 12 apart give 1.73, rounded up to every second
    // tick. The lower bound of 1 on the gap keeps the quotient finite and small.
    const std::size_t every = std::max(1, static_cast<int>(std::ceil(fontSize * 1.3f / std::max(1.0f, tickGap))));
    for (std::size_t i = 0; i < axis.ticks.size(); ++i) {
        // Screen y grows downwards, so the fraction is taken off the plot's bottom.
        const float y = plotMax.y - plotHeight * axis.Fraction(axis.ticks[i]);
        if (i % every == 0) {
            const std::string& text = axis.tickTexts[i];
            const ImVec2 size = font->CalcTextSizeA(fontSize, axisWidth, 0.0f, text.c_str());
            // Right-aligned: the numbers end 6 before the plot, whatever their length.
            drawList.AddText(font, fontSize, ImVec2(plotMin.x - 6.0f - size.x, y - size.y * 0.5f), labelColour,
                             text.c_str());
        }
        // Grid lines are drawn for unnumbered ticks too, and the first tick's line is the stronger
        // one.
        drawList.AddLine(ImVec2(plotMin.x, y), ImVec2(plotMax.x, y), i == 0 ? axisColour : gridColour, 1.0f);
    }
    drawList.AddLine(plotMin, ImVec2(plotMin.x, plotMax.y), axisColour, 1.5f);

    const int slots = chart.slotCount();
    // The ends are set in by half a label, so the first and last points and their labels are
    // inside the plot.
    const float labelText =
        slots > 0 ? font->CalcTextSizeA(fontSize, FLT_MAX, 0.0f, chart.labels().front().c_str()).x : 0.0f;
    const SlotAxis slotAxis{plotMin.x, plotMax.x, std::max(8.0f, labelText * 0.5f + 2.0f), slots};
    const float step = slotAxis.Spacing();
    const auto x = [&](int slot) { return slotAxis.X(slot); };
    const auto y = [&](double value) { return plotMax.y - plotHeight * axis.Fraction(value); };

    for (const LineChart::Series& series : chart.series()) {
        const ImU32 colour = ToU32(series.color);
        for (int s = 0; s < slots; ++s) {
            // Each series must hold at least as many values as the chart has slots.
            const auto& value = series.values[static_cast<std::size_t>(s)];
            // A slot without a value leaves a gap: no point, and no line to either neighbour. A
            // value between two gaps still shows as a lone point.
            if (!value) continue;
            const ImVec2 point(x(s), y(*value));
            if (s + 1 < slots) {
                if (const auto& next = series.values[static_cast<std::size_t>(s) + 1]) {
                    drawList.AddLine(point, ImVec2(x(s + 1), y(*next)), colour, 2.0f);
                }
            }
            drawList.AddCircleFilled(point, 3.5f, colour, 12);
        }
    }

    // Every k-th slot label, k as small as keeps neighbours apart, with the first and the last.
    for (const int slot : slotAxis.LabelledSlots(labelText + 12.0f)) {
        const std::string& label = chart.labels()[static_cast<std::size_t>(slot)];
        const ImVec2 size = font->CalcTextSizeA(fontSize, FLT_MAX, 0.0f, label.c_str());
        drawList.AddText(font, fontSize, ImVec2(x(slot) - size.x * 0.5f, plotMax.y + 4.0f), labelColour, label.c_str());
    }

    // The values of the slot under the pointer.
    const ImVec2 mouse = ImGui::GetIO().MousePos;
    int hovered = -1;
    if (slots > 0 && mouse.x >= plotMin.x && mouse.x <= plotMax.x && mouse.y >= plotMin.y && mouse.y <= plotMax.y) {
        // Adding 0.5 before the cast picks the nearest slot: with slot 0 at 100 and a step of 50,
        // a pointer at 180 gives 2.1, so slot 2. The clamp covers the inset strips beyond the
        // first and last slot, and a single slot is chosen without dividing by the step.
        hovered = slots > 1 ? std::clamp(static_cast<int>((mouse.x - x(0)) / step + 0.5f), 0, slots - 1) : 0;
        float top = plotMin.y;
        const std::string& label = chart.labels()[static_cast<std::size_t>(hovered)];
        drawList.AddLine(ImVec2(x(hovered), plotMin.y), ImVec2(x(hovered), plotMax.y), gridColour, 1.0f);
        drawList.AddText(font, fontSize, ImVec2(x(hovered) + 6.0f, top), labelColour, label.c_str());
        for (std::size_t i = 0; i < chart.series().size(); ++i) {
            const std::string& text = chart.PointText(static_cast<int>(i), hovered);
            // A series with no text here takes no row, so the lines below the slot's label stay
            // close together.
            if (text.empty()) continue;
            top += fontSize * 1.2f;
            drawList.AddText(font, fontSize, ImVec2(x(hovered) + 6.0f, top), ToU32(chart.series()[i].color), text.c_str());
        }
    }
    // Stays -1 when the pointer is outside the plot or there are no slots.
    chart.hoveredSlot = hovered;
}

}  // namespace Quenda::Platform
