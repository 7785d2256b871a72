// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/controls/LineChart.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "platform/locale/Locale.h"

namespace Quenda::Platform {

namespace {

// Keeps chart series, their formatted point texts and the value axis in step with the slot labels.
// Labels fix the slot count, so they are set before series are added: AddSeries cuts or pads its
// values to that count. Each edit ends in Changed, which recomputes the axis and tells the
// presenter to redraw. This empty string lives as long as the program because PointText returns a
// reference and needs something to refer to when an index is out of range.
const std::string NoText;

}  // namespace

void LineChart::Clear() {
    _labels.clear();
    _series.clear();
    _texts.clear();
    hoveredSlot = -1;
    Changed();
}

void LineChart::SetLabels(std::vector<std::string> labels) {
    _labels = std::move(labels);
    // New slots become gaps and removed slots lose their values for good. _texts is resized alike,
    // since PointText uses the same series and slot indexes there.
    for (Series& series : _series) series.values.resize(_labels.size());
    for (auto& texts : _texts) texts.resize(_labels.size());
    Changed();
}

void LineChart::AddSeries(std::string name, Color color, std::vector<std::optional<double>> values) {
    values.resize(_labels.size());
    std::vector<std::string> texts(values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        // Formatted once here, not at each draw, so the text keeps the locale in force when the
        // series was added. A gap keeps its empty string.
        if (values[i]) texts[i] = Locale::FormatNumber(*values[i], "0.0");
    }
    _series.push_back({std::move(name), color, std::move(values)});
    _texts.push_back(std::move(texts));
    Changed();
}

const std::string& LineChart::PointText(int series, int slot) const {
    if (series < 0 || series >= static_cast<int>(_texts.size())) return NoText;
    const auto& texts = _texts[static_cast<std::size_t>(series)];
    if (slot < 0 || slot >= static_cast<int>(texts.size())) return NoText;
    return texts[static_cast<std::size_t>(slot)];
}

bool LineChart::HasValues() const {
    return std::any_of(_series.begin(), _series.end(), [](const Series& series) {
        return std::any_of(series.values.begin(), series.values.end(), [](const auto& v) { return v.has_value(); });
    });
}

void LineChart::Changed() {
    double low = std::numeric_limits<double>::infinity();
    double high = -std::numeric_limits<double>::infinity();
    for (const Series& series : _series) {
        for (const auto& value : series.values) {
            if (!value) continue;
            low = std::min(low, *value);
            high = std::max(high, *value);
        }
    }
    // The bounds start at opposite infinities, so low stays above high only when no value was
    // found.
    if (low > high) {
        _axis = AxisTicks::Between(0.0, 0.0);
    } else if (low == high) {
        // One value alone still gets an axis around it.
        _axis = AxisTicks::Between(low - 1.0, high + 1.0);
    } else {
        _axis = AxisTicks::Between(low, high);
    }
    ++_changeCount;
    Revision::Count(Revision::Kind::Paint);
}

}  // namespace Quenda::Platform
