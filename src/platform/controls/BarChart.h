// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/controls/AxisTicks.h"
#include "platform/controls/BarMaterial.h"
#include "platform/controls/Color.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Property.h"

namespace Quenda::Platform {

// A bar chart. Its data are values keyed by (category, group): one bar per category and
// group, the categories along the base axis, the groups as series within a category. The
// presenter draws it; this component holds the data, the value axis and the bars that slide
// towards a target value over the following frames.
class BarChart : public Component {
public:
    // Maps the elapsed fraction of a slide (0..1) to the fraction of the way covered (0..1).
    using Curve = std::function<float(float)>;
    static Curve Linear();

    // Layout of the drawing; the presenter reads these.
    Property<Color> axisColor = Color::Black();
    Property<Color> labelColor = Color::Black();
    Property<float> barWidth = 24.0f;
    Property<float> height = 220.0f;
    // What the values are, written beside the value axis ("Altura (cm)").
    Property<std::string> axisTitle;
    // Bars are never drawn narrower than this; more categories than fit are shown a window at a
    // time, which the pointer's wheel moves.
    Property<float> minimumSlot = 64.0f;
    // The first category drawn; -1 shows the last ones.
    Property<int> firstVisible = -1;

    // Data source.
    void ClearCategories();
    void ClearGroups();
    // A name already present is refused (logged); names are the keys of the values.
    bool AddGroup(const std::string& name);
    bool AddCategory(const std::string& name, std::shared_ptr<const BarMaterial> material);
    // Unknown names are logged and ignored. Setting a value stops a slide of that bar.
    void SetValue(std::string_view category, std::string_view group, double value);
    double GetValue(std::string_view category, std::string_view group) const;
    // By index, for the drawing: no lookup by name.
    double GetValue(int category, int group) const;
    // The value a bar is heading for, written with one decimal in the locale's format
    // ("38,5"); made when the value is set, not when it is drawn.
    const std::string& ValueText(int category, int group) const;
    bool HasCategory(std::string_view name) const { return FindCategory(name) >= 0; }
    int TotalCategories() const { return static_cast<int>(_categories.size()); }
    int TotalGroups() const { return static_cast<int>(_groups.size()); }
    const std::string& GetCategoryName(int index) const;
    const std::string& GetGroupName(int index) const;
    // The material of category `index`; null for an index out of range.
    std::shared_ptr<const BarMaterial> GetMaterial(int index) const;
    // Lowest and highest value held; 0 when there is no bar.
    double GetMinValue() const;
    double GetMaxValue() const;

    // Value axis. With the automatic range on, the axis spans the values held (and zero);
    // otherwise it is the fixed range set here.
    bool automaticRange() const { return _automaticRange; }
    void SetAutomaticRange(bool automatic);
    void SetAxisRange(double minimum, double maximum);
    double axisMinimum() const;
    double axisMaximum() const;
    // How much of the drawn value axis a bar of `value` fills, 0..1. Bars stand on zero (or
    // on the axis minimum when that is below zero), so a fixed minimum above zero does not
    // swallow the lowest bar.
    float BarFraction(double value) const;

    // The value axis as drawn: from zero (or the axis minimum below it) to the axis maximum
    // rounded up to a tick, with its ticks at a round step and their texts in the locale's
    // format ("32,0"). Worked out again only after a change of the range.
    using Axis = AxisTicks;
    const Axis& DrawnAxis() const;

    // Slides the bar from its current value to `target` over `seconds` of the frame clock.
    void SlideValue(std::string_view category, std::string_view group, double target, float seconds,
                    Curve curve);
    bool isSliding() const { return !_slides.empty(); }
    // Where the bar is heading: the target of its slide, or its value when it is not sliding.
    double GetTargetValue(std::string_view category, std::string_view group) const;
    double GetTargetValue(int category, int group) const;

    // Changes between StartBatch and the matching EndBatch are drawn once, at the end.
    void StartBatch();
    void EndBatch();
    // Counts the finished changes the presenter has to draw (one per batch).
    std::int64_t redrawCount() const { return _redrawCount; }

    // Pointer state, set by the presenter: the category under the pointer and the selected
    // one (-1: none). The colour to draw a category's bars with follows them.
    Property<int> hoveredCategory = -1;
    Property<int> selectedCategory = -1;
    Color BarColor(int category) const;

protected:
    void Update() override;

private:
    struct Category {
        std::string name;
        std::shared_ptr<const BarMaterial> material;
        std::vector<double> values;      // one per group
        std::vector<double> targets;     // where each value is heading
        std::vector<std::string> texts;  // the target of each value, as shown
    };
    struct Slide {
        int category;
        int group;
        double from;
        double to;
        float seconds;
        float elapsed;
        Curve curve;
    };

    int FindCategory(std::string_view name) const;
    int FindGroup(std::string_view name) const;
    bool Locate(std::string_view category, std::string_view group, int& c, int& g) const;
    void StopSlide(int category, int group);
    void Changed();
    void SetText(int category, int group, double value);
    void RangeChanged() { _axisDirty = true; }

    std::vector<Category> _categories;
    std::unordered_map<std::string, int> _categoryIndex;
    mutable Axis _axis;
    mutable bool _axisDirty = true;
    std::vector<std::string> _groups;
    std::vector<Slide> _slides;
    bool _automaticRange = true;
    double _axisMinimum = 0.0;
    double _axisMaximum = 0.0;
    int _batchDepth = 0;
    bool _batchChanged = false;
    std::int64_t _redrawCount = 0;
};

}  // namespace Quenda::Platform
