// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <imgui.h>

namespace Quenda::Platform {

// Where a drawn object ended up in a frame, in window pixels.
struct DrawnRect {
    ImVec2 min;
    ImVec2 max;
    // The part of the rect its window (or scroll area) lets the user reach.
    ImVec2 visibleMin;
    ImVec2 visibleMax;
    // 0 for the screen, 1.. for the modal panels drawn above it, in drawing order.
    int layer = 0;

    bool reachable() const { return visibleMax.x > visibleMin.x && visibleMax.y > visibleMin.y; }
    ImVec2 target() const { return {(visibleMin.x + visibleMax.x) * 0.5f, (visibleMin.y + visibleMax.y) * 0.5f}; }
};

}  // namespace Quenda::Platform
