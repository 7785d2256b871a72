// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/controls/Color.h"

namespace Quenda::Platform {

// How a bar of a BarChart looks: its base colour, its colour while the pointer is over it and
// its colour while it is the chart's selected bar.
struct BarMaterial {
    Color baseColor = Color::White();
    Color hoverColor = Color::White();
    Color selectedColor = Color::White();

    bool operator==(const BarMaterial&) const = default;
};

}  // namespace Quenda::Platform
