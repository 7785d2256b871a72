// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/controls/SlotAxis.h"

#include <algorithm>
#include <cmath>

namespace Quenda::Platform {

// Places chart slots evenly between two edges and picks which of them get a label. X and
// LabelledSlots both build on Spacing, which returns 0 below two slots to avoid dividing by zero.
float SlotAxis::X(int slot) const {
    if (slots < 2) return (left + right) * 0.5f;
    return left + inset + Spacing() * static_cast<float>(slot);
}

float SlotAxis::Spacing() const {
    if (slots < 2) return 0.0f;
    return (right - left - 2.0f * inset) / static_cast<float>(slots - 1);
}

std::vector<int> SlotAxis::LabelledSlots(float labelWidth) const {
    std::vector<int> labelled;
    if (slots <= 0) return labelled;
    labelled.push_back(0);
    if (slots == 1) return labelled;
    const float spacing = Spacing();
    // The step is the fewest slots that span one label: width 50 at spacing 20 gives 3.
    const int every = spacing > 0.0f ? std::max(1, static_cast<int>(std::ceil(labelWidth / spacing))) : slots;
    const int last = slots - 1;
    // When even the two end labels would overlap, only the first is kept.
    if (every >= last && spacing * static_cast<float>(last) < labelWidth) return labelled;
    for (int s = every; s < last; s += every) {
        // Leaves room for the last label. With 8 slots and step 3, slot 6 is too near 7, giving 0,
        // 3, 7.
        if (last - s < every) break;
        labelled.push_back(s);
    }
    labelled.push_back(last);
    return labelled;
}

}  // namespace Quenda::Platform
