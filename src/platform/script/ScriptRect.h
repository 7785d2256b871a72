// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace Quenda::Platform {

// Where a control (or an option of an open drop-down) was drawn in the last frame, as a script
// aims at it: whether the user can reach any of it, and the point a person would press there,
// in window pixels.
struct ScriptRect {
    bool reachable = false;
    float x = 0.0f;
    float y = 0.0f;
    // 0 for the screen, 1.. for the modal panels drawn above it, in drawing order.
    int layer = 0;
};

}  // namespace Quenda::Platform
