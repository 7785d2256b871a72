// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/controls/BarChart.h"

#include <algorithm>
#include <utility>

#include "platform/locale/Locale.h"
#include "platform/log/Log.h"
#include "platform/runtime/Time.h"

namespace Quenda::Platform {

namespace {

// Keeps bar values in one row per category, indexed by group, and moves them over time. Calls by
// name resolve to indices first; a change of values then marks the cached axis as stale where the
// range may move and reports to Changed, which counts a redraw or leaves it to the open batch.
// SlideValue queues a slide that Update advances each frame until it lands. Slides hold indices,
// so clearing the data drops them too.
const std::string EmptyName;

}  // namespace

BarChart::Curve BarChart::Linear() {
    return [](float t) { return t; };
}

void BarChart::ClearCategories() {
    _categories.clear();
    _categoryIndex.clear();
    // New data start on their latest runs.
    firstVisible = -1;
    RangeChanged();
    _slides.clear();
    hoveredCategory = -1;
    selectedCategory = -1;
    Changed();
}

void BarChart::ClearGroups() {
    _groups.clear();
    for (Category& category : _categories) {
        // The categories stay, with their rows emptied to match the empty group list; AddGroup
        // fills them again.
        category.values.clear();
        category.targets.clear();
        category.texts.clear();
    }
    _slides.clear();
    RangeChanged();
    Changed();
}

bool BarChart::AddGroup(const std::string& name) {
    if (FindGroup(name) >= 0) {
        Log::Warning("Gráfico: el grupo '" + name + "' ya existe");
        return false;
    }
    _groups.push_back(name);
    for (Category& category : _categories) {
        // The three vectors of a category stay as long as the group list, which the index checks
        // of the getters rely on.
        category.values.push_back(0.0);
        category.targets.push_back(0.0);
        category.texts.push_back(Locale::FormatNumber(0.0, "0.0"));
    }
    RangeChanged();
    Changed();
    return true;
}

bool BarChart::AddCategory(const std::string& name, std::shared_ptr<const BarMaterial> material) {
    if (FindCategory(name) >= 0) {
        Log::Warning("Gráfico: la categoría '" + name + "' ya existe");
        return false;
    }
    // Taken before the push, the count is the index the new category will get: the third one is
    // stored as 2.
    _categoryIndex.emplace(name, TotalCategories());
    _categories.push_back({name, std::move(material), std::vector<double>(_groups.size(), 0.0),
                           std::vector<double>(_groups.size(), 0.0),
                           std::vector<std::string>(_groups.size(), Locale::FormatNumber(0.0, "0.0"))});
    RangeChanged();
    Changed();
    return true;
}

void BarChart::SetValue(std::string_view category, std::string_view group, double value) {
    int c = 0;
    int g = 0;
    if (!Locate(category, group, c, g)) return;
    // Without this, the next Update would overwrite the new value with the slide's.
    StopSlide(c, g);
    _categories[c].values[g] = value;
    SetText(c, g, value);
    RangeChanged();
    Changed();
}

double BarChart::GetValue(std::string_view category, std::string_view group) const {
    const int c = FindCategory(category);
    const int g = FindGroup(group);
    if (c < 0 || g < 0) return 0.0;
    return _categories[c].values[g];
}

double BarChart::GetValue(int category, int group) const {
    if (category < 0 || category >= TotalCategories() || group < 0 || group >= TotalGroups()) return 0.0;
    return _categories[category].values[group];
}

const std::string& BarChart::ValueText(int category, int group) const {
    // The result is a reference, so a miss needs a string that outlives the call.
    if (category < 0 || category >= TotalCategories() || group < 0 || group >= TotalGroups()) return EmptyName;
    return _categories[category].texts[group];
}

void BarChart::SetText(int category, int group, double value) {
    // Leaves the current value alone: the caller sets it at once or lets a slide bring it there.
    _categories[category].targets[group] = value;
    _categories[category].texts[group] = Locale::FormatNumber(value, "0.0");
}

double BarChart::GetTargetValue(int category, int group) const {
    if (category < 0 || category >= TotalCategories() || group < 0 || group >= TotalGroups()) return 0.0;
    return _categories[category].targets[group];
}

const BarChart::Axis& BarChart::DrawnAxis() const {
    if (_axisDirty) {
        _axisDirty = false;
        // A fixed range of 12 to 32 becomes 0 to 32 here and is drawn as 0 to 35. A maximum below
        // the bottom is raised to it, which gives an axis with a single tick.
        const double bottom = std::min(0.0, axisMinimum());
        _axis = AxisTicks::Between(bottom, std::max(bottom, axisMaximum()));
    }
    return _axis;
}

const std::string& BarChart::GetCategoryName(int index) const {
    if (index < 0 || index >= TotalCategories()) return EmptyName;
    return _categories[index].name;
}

const std::string& BarChart::GetGroupName(int index) const {
    if (index < 0 || index >= TotalGroups()) return EmptyName;
    return _groups[index];
}

std::shared_ptr<const BarMaterial> BarChart::GetMaterial(int index) const {
    if (index < 0 || index >= TotalCategories()) return nullptr;
    return _categories[index].material;
}

double BarChart::GetMinValue() const {
    bool any = false;
    double lowest = 0.0;
    for (const Category& category : _categories) {
        for (double value : category.values) {
            // The flag lets the first value replace the initial zero; with 3 and 7 the result is
            // 3, not 0.
            if (!any || value < lowest) lowest = value;
            any = true;
        }
    }
    return lowest;
}

double BarChart::GetMaxValue() const {
    bool any = false;
    double highest = 0.0;
    for (const Category& category : _categories) {
        for (double value : category.values) {
            // The flag matters when all values are negative: -7 and -3 give -3, not 0.
            if (!any || value > highest) highest = value;
            any = true;
        }
    }
    return highest;
}

void BarChart::SetAutomaticRange(bool automatic) {
    if (automatic == _automaticRange) return;
    _automaticRange = automatic;
    RangeChanged();
    Changed();
}

void BarChart::SetAxisRange(double minimum, double maximum) {
    // Stored even while the automatic range is on, and used once that is turned off.
    _axisMinimum = minimum;
    _axisMaximum = maximum;
    RangeChanged();
    Changed();
}

double BarChart::axisMinimum() const {
    return _automaticRange ? std::min(0.0, GetMinValue()) : _axisMinimum;
}

double BarChart::axisMaximum() const {
    return _automaticRange ? std::max(0.0, GetMaxValue()) : _axisMaximum;
}

float BarChart::BarFraction(double value) const { return DrawnAxis().Fraction(value); }

void BarChart::SlideValue(std::string_view category, std::string_view group, double target, float seconds,
                          Curve curve) {
    int c = 0;
    int g = 0;
    if (!Locate(category, group, c, g)) return;
    StopSlide(c, g);
    SetText(c, g, target);
    // Zero, negative and NaN durations all end here, so Update never divides by zero.
    if (!(seconds > 0.0f)) {
        _categories[c].values[g] = target;
        RangeChanged();
        Changed();
        return;
    }
    if (!curve) curve = Linear();
    // The current value is the starting point, so a bar redirected halfway goes on from where it
    // stands.
    _slides.push_back({c, g, _categories[c].values[g], target, seconds, 0.0f, std::move(curve)});
}

double BarChart::GetTargetValue(std::string_view category, std::string_view group) const {
    return GetTargetValue(FindCategory(category), FindGroup(group));
}

// Batches nest: only the end of the outermost one counts a redraw, and only when something changed
// inside.
void BarChart::StartBatch() { ++_batchDepth; }

void BarChart::EndBatch() {
    if (_batchDepth == 0) return;
    if (--_batchDepth == 0 && _batchChanged) {
        _batchChanged = false;
        ++_redrawCount;
        Revision::Count(Revision::Kind::Paint);
    }
}

Color BarChart::BarColor(int category) const {
    const auto material = GetMaterial(category);
    if (!material) return Color::White();
    // Selection wins over hovering when both name the same category.
    if (category == selectedCategory) return material->selectedColor;
    if (category == hoveredCategory) return material->hoverColor;
    return material->baseColor;
}

void BarChart::Update() {
    if (_slides.empty()) return;
    const float dt = Time::deltaTime();
    StartBatch();
    for (Slide& slide : _slides) {
        // Capped so the fraction never passes 1. From 10 to 30 over 2 seconds, half a second in, a
        // linear curve gives 0.25 and the value 15.
        slide.elapsed = std::min(slide.seconds, slide.elapsed + dt);
        const float t = slide.elapsed / slide.seconds;
        const double progress = static_cast<double>(slide.curve(t));
        _categories[slide.category].values[slide.group] = slide.from + (slide.to - slide.from) * progress;
        Changed();
    }
    // A finished slide lands exactly on its target, whatever the curve gives at 1.
    for (const Slide& slide : _slides) {
        if (slide.elapsed >= slide.seconds) _categories[slide.category].values[slide.group] = slide.to;
    }
    std::erase_if(_slides, [](const Slide& slide) { return slide.elapsed >= slide.seconds; });
    // Only a range that follows the values moves with them.
    if (_automaticRange) RangeChanged();
    EndBatch();
}

int BarChart::FindCategory(std::string_view name) const {
    // The map is keyed by std::string, so the view is copied for the lookup.
    const auto found = _categoryIndex.find(std::string(name));
    return found == _categoryIndex.end() ? -1 : found->second;
}

int BarChart::FindGroup(std::string_view name) const {
    for (int i = 0; i < TotalGroups(); ++i) {
        if (_groups[i] == name) return i;
    }
    return -1;
}

bool BarChart::Locate(std::string_view category, std::string_view group, int& c, int& g) const {
    c = FindCategory(category);
    g = FindGroup(group);
    // On false, c or g is -1 and must not be used as an index.
    if (c >= 0 && g >= 0) return true;
    Log::Warning("Gráfico: no existe el valor '" + std::string(category) + "' / '" + std::string(group) + "'");
    return false;
}

void BarChart::StopSlide(int category, int group) {
    // The bar keeps the value it had reached, and its target stays until the caller sets a new
    // one.
    std::erase_if(_slides, [&](const Slide& slide) { return slide.category == category && slide.group == group; });
}

void BarChart::Changed() {
    if (_batchDepth > 0) {
        // Only noted; EndBatch does the counting.
        _batchChanged = true;
    } else {
        ++_redrawCount;
        Revision::Count(Revision::Kind::Paint);
    }
}

}  // namespace Quenda::Platform
