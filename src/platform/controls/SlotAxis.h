// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

namespace Quenda::Platform {

// The horizontal places of a chart's slots (its runs or categories) between left and right,
// with the ends set in by inset so the first and last points and their labels stay inside.
struct SlotAxis {
    float left = 0.0f;
    float right = 0.0f;
    float inset = 0.0f;
    int slots = 0;

    // The centre of a slot; a single slot stands in the middle.
    float X(int slot) const;
    // The distance between two neighbouring slots; 0 with fewer than two.
    float Spacing() const;
    // The slots that carry a label when each label is labelWidth wide: every k-th, k as small
    // as keeps neighbours apart, always the first and the last (the one before the last is
    // dropped when it would touch it).
    std::vector<int> LabelledSlots(float labelWidth) const;
};

}  // namespace Quenda::Platform
