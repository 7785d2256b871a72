// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>

#include "platform/controls/Color.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Property.h"

namespace Quenda::Platform {

// A filled rectangle; fillAmount is the drawn fraction (bars grow by raising it).
class Image : public Component {
public:
    Property<Color> color = Color::White();

    float fillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount) { _fillAmount = std::clamp(amount, 0.0f, 1.0f); }

private:
    Property<float> _fillAmount = 1.0f;
};

}  // namespace Quenda::Platform
