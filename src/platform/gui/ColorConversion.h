// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <imgui.h>

#include "platform/controls/Color.h"

namespace Quenda::Platform {

// A control's colour as ImGui packs it, its opacity scaled by alpha.
inline ImU32 ToU32(const Color& colour, float alpha = 1.0f) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(colour.r, colour.g, colour.b, colour.a * alpha));
}

}  // namespace Quenda::Platform
