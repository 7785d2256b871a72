// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/runtime/Component.h"
#include "platform/runtime/Property.h"
#include "platform/runtime/Event.h"

namespace Quenda::Platform {

// A value between minValue and maxValue, rounded when wholeNumbers is set.
class Slider : public Component {
public:
    Property<float> minValue = 0.0f;
    Property<float> maxValue = 1.0f;
    Property<bool> wholeNumbers = false;
    Property<bool> interactable = true;
    Event<float> onValueChanged;

    float value() const { return _value; }
    // Clamps (and rounds); raises onValueChanged when the stored value changes.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);

private:
    float Constrain(float value) const;

    Property<float> _value = 0.0f;
};

}  // namespace Quenda::Platform
