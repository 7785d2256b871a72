// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/controls/Dropdown.h"

#include <algorithm>

namespace Quenda::Platform {

// Holds the option list and the chosen index, and keeps that index inside the list. Choose is the
// path for user input: it refuses a bad index and passes a good one to SetValue, which clamps,
// stores and optionally raises the event. The options are a plain vector, so each edit that
// matters is reported through Revision::Count by hand.
void Dropdown::ClearOptions() {
    if (!_options.empty()) Revision::Count(Revision::Kind::Paint);
    _options.clear();
    _value = 0;
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const auto& text : texts) _options.push_back({text});
    if (!texts.empty()) Revision::Count(Revision::Kind::Paint);
}

void Dropdown::AddOptions(const std::vector<OptionData>& options) {
    _options.insert(_options.end(), options.begin(), options.end());
    if (!options.empty()) Revision::Count(Revision::Kind::Paint);
}

void Dropdown::SetValue(int value, bool notify) {
    // An empty list gives 0 rather than -1, because std::clamp needs its upper bound not below its
    // lower. With three options, 7 becomes 2.
    const int last = std::max(0, static_cast<int>(_options.size()) - 1);
    const int clamped = std::clamp(value, 0, last);
    if (clamped == _value) return;
    _value = clamped;
    if (notify) onValueChanged.Emit(_value);
}

bool Dropdown::Choose(int value) {
    if (!interactable || !isActiveAndEnabled() || value < 0 ||
        value >= static_cast<int>(_options.size())) {
        return false;
    }
    // Picking the option already chosen still returns true, though SetValue then raises nothing.
    SetValue(value, true);
    return true;
}

std::string Dropdown::captionText() const {
    if (_value < 0 || _value >= static_cast<int>(_options.size())) return {};
    return _options[static_cast<std::size_t>(_value)].text;
}

}  // namespace Quenda::Platform
