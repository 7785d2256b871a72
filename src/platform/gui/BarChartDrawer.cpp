#include "platform/gui/BarChartDrawer.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace Quenda::Platform {

namespace {

ImU32 ToU32(const Color& colour) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(colour.r, colour.g, colour.b, colour.a));
}

std::string AxisText(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

}  // namespace

void DrawBarChart(BarChart& chart, ImDrawList& drawList, ImVec2 min, ImVec2 max) {
    ImFont* font = ImGui::GetFont();
    const float fontSize = ImGui::GetFontSize() * 0.8f;
    const float axisWidth = 56.0f;
    const float labelHeight = fontSize * 2.4f;
    const ImVec2 plotMin(min.x + axisWidth, min.y + fontSize * 0.5f);
    const ImVec2 plotMax(max.x - 8.0f, max.y - labelHeight);
    if (plotMax.x <= plotMin.x || plotMax.y <= plotMin.y) return;

    const ImU32 axisColour = ToU32(chart.axisColor);
    const ImU32 labelColour = ToU32(chart.labelColor);
    drawList.AddLine(ImVec2(plotMin.x, plotMin.y), ImVec2(plotMin.x, plotMax.y), axisColour, 1.5f);
    drawList.AddLine(ImVec2(plotMin.x, plotMax.y), ImVec2(plotMax.x, plotMax.y), axisColour, 1.5f);
    const std::string top = AxisText(chart.axisMaximum());
    const std::string bottom = AxisText(chart.axisMinimum());
    drawList.AddText(font, fontSize, ImVec2(min.x + 2.0f, plotMin.y - fontSize * 0.5f), labelColour, top.c_str());
    drawList.AddText(font, fontSize, ImVec2(min.x + 2.0f, plotMax.y - fontSize), labelColour, bottom.c_str());

    const int categories = chart.TotalCategories();
    const int groups = std::max(1, chart.TotalGroups());
    if (categories == 0) return;
    const float slot = (plotMax.x - plotMin.x) / static_cast<float>(categories);
    const float barWidth = std::min(chart.barWidth, slot * 0.8f / static_cast<float>(groups));
    const ImVec2 mouse = ImGui::GetIO().MousePos;
    int hovered = -1;

    for (int c = 0; c < categories; ++c) {
        const float centre = plotMin.x + slot * (static_cast<float>(c) + 0.5f);
        float left = centre - barWidth * static_cast<float>(groups) * 0.5f;
        const ImU32 colour = ToU32(chart.BarColor(c));
        for (int g = 0; g < chart.TotalGroups(); ++g, left += barWidth) {
            const double value = chart.GetValue(chart.GetCategoryName(c), chart.GetGroupName(g));
            const float fraction = std::clamp(chart.BarFraction(value), 0.0f, 1.0f);
            const ImVec2 barMin(left + 1.0f, plotMax.y - (plotMax.y - plotMin.y) * fraction);
            const ImVec2 barMax(left + barWidth - 1.0f, plotMax.y);
            if (barMax.y - barMin.y >= 0.5f) drawList.AddRectFilled(barMin, barMax, colour, 2.0f);
        }
        if (mouse.x >= centre - slot * 0.5f && mouse.x < centre + slot * 0.5f && mouse.y >= plotMin.y &&
            mouse.y <= max.y) {
            hovered = c;
        }

        // The category name holds its two label lines separated by a line break.
        const std::string& name = chart.GetCategoryName(c);
        const ImVec2 size = font->CalcTextSizeA(fontSize, slot, 0.0f, name.c_str());
        drawList.AddText(font, fontSize, ImVec2(centre - size.x * 0.5f, plotMax.y + 2.0f), labelColour, name.c_str());
    }
    chart.hoveredCategory = hovered;
}

}  // namespace Quenda::Platform
