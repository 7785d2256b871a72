// SPDX-License-Identifier: GPL-3.0-or-later
#include "recording/FormEngineModos.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace Quenda {

// Shows the slider's value as a whole number, so 4.9 reads "4" and a non-finite value reads "0".
void FormEngineModos::SetSliderText(float value) {
    if (!repeticionesText) return;
    double whole = std::isfinite(value) ? std::trunc(static_cast<double>(value)) : 0.0;
    // Converting a double outside the range of int is undefined, so it is limited first.
    whole = std::clamp(whole, static_cast<double>(std::numeric_limits<int>::min()),
                       static_cast<double>(std::numeric_limits<int>::max()));
    repeticionesText->text = std::to_string(static_cast<int>(whole));
}

}  // namespace Quenda
