// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/controls/AxisTicks.h"
#include "platform/controls/Color.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Property.h"

namespace Quenda::Platform {

// A line chart over evenly spaced slots (days, batteries): one or more series, each a value or
// nothing per slot. The line joins neighbouring slots that both hold a value; a slot without
// one leaves a gap, never a zero. The presenter draws it; this component holds the data, the
// slot labels and the value axis, worked out when the data change.
class LineChart : public Component {
public:
    struct Series {
        std::string name;
        Color color;
        std::vector<std::optional<double>> values;  // one per slot
    };

    Property<Color> axisColor = Color::Black();
    Property<Color> labelColor = Color::Black();
    Property<float> height = 240.0f;
    // What the values are, written beside the value axis ("Altura (cm)").
    Property<std::string> axisTitle;
    // Shown instead of the plot while no series holds a value.
    Property<std::string> emptyText = "Sin datos";

    void Clear();
    // One label per slot; the drawing shows as many as fit, always the first and the last.
    void SetLabels(std::vector<std::string> labels);
    // A series shorter than the slots is padded with gaps.
    void AddSeries(std::string name, Color color, std::vector<std::optional<double>> values);

    int slotCount() const { return static_cast<int>(_labels.size()); }
    const std::vector<std::string>& labels() const { return _labels; }
    const std::vector<Series>& series() const { return _series; }
    // The value of a point as shown ("32,5"); "" for a gap.
    const std::string& PointText(int series, int slot) const;
    bool HasValues() const;

    // From the lowest to the highest value held, widened to round ticks.
    const AxisTicks& DrawnAxis() const { return _axis; }
    // Counts the changes the presenter has to draw.
    std::int64_t changeCount() const { return _changeCount; }

    // Pointer state, set by the presenter: the slot under the pointer (-1: none).
    Property<int> hoveredSlot = -1;

private:
    void Changed();

    std::vector<std::string> _labels;
    std::vector<Series> _series;
    std::vector<std::vector<std::string>> _texts;
    AxisTicks _axis = AxisTicks::Between(0.0, 0.0);
    std::int64_t _changeCount = 0;
};

}  // namespace Quenda::Platform
