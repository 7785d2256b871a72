// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/controls/Slider.h"

#include <algorithm>
#include <cmath>

namespace Quenda::Platform {

// Both setters pass their value through Constrain, which clamps it and then rounds if asked. Only
// SetValue compares with the stored value and raises onValueChanged.
float Slider::Constrain(float value) const {
    // std::clamp needs ordered bounds, so a minValue above maxValue is swapped here.
    const float low = std::min(minValue, maxValue);
    const float high = std::max(minValue, maxValue);
    float result = std::clamp(value, low, high);
    if (wholeNumbers) result = std::round(result);
    return result;
}

void Slider::SetValue(float value) {
    const float constrained = Constrain(value);
    if (constrained == _value) return;
    _value = constrained;
    onValueChanged.Emit(_value);
}

void Slider::SetValueWithoutNotify(float value) { _value = Constrain(value); }

}  // namespace Quenda::Platform
