// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/controls/BarAnimation.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Quenda::Platform {

// Replays the bars of a chart from zero by driving the chart's own slides. Start finds the chart
// on the same object, and Animate, at once or on a later call, reads the targets, fixes the axis
// to their range and starts one slide per bar. The chart moves the bars from then on.
void BarAnimation::Start() {
    _chart = ObjectHandle<BarChart>(GetComponent<BarChart>());
    if (animateOnStart) Animate();
}

void BarAnimation::Animate() {
    BarChart* chart = _chart.get();
    if (chart == nullptr) return;
    // A bar still sliding from an earlier request is restarted towards where it was heading.
    struct Bar {
        std::string category;
        std::string group;
        double value;
    };
    std::vector<Bar> bars;
    for (int c = 0; c < chart->TotalCategories(); ++c) {
        for (int g = 0; g < chart->TotalGroups(); ++g) {
            const std::string& category = chart->GetCategoryName(c);
            const std::string& group = chart->GetGroupName(g);
            // Read before the loop below, where SetValue overwrites each target with zero.
            bars.push_back({category, group, chart->GetTargetValue(category, group)});
        }
    }
    double lowest = 0.0;
    double highest = 0.0;
    if (!bars.empty()) {
        const auto [low, high] = std::minmax_element(
            bars.begin(), bars.end(), [](const Bar& a, const Bar& b) { return a.value < b.value; });
        lowest = low->value;
        highest = high->value;
    }
    chart->StartBatch();
    chart->SetAutomaticRange(false);
    chart->SetAxisRange(lowest, highest);
    for (const Bar& bar : bars) {
        // Stops a running slide and puts the bar at zero, which SlideValue then takes as its
        // starting point.
        chart->SetValue(bar.category, bar.group, 0.0);
        chart->SlideValue(bar.category, bar.group, bar.value, animationTime, curve);
    }
    chart->EndBatch();
}

}  // namespace Quenda::Platform
