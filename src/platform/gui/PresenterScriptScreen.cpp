// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gui/PresenterScriptScreen.h"

namespace Quenda::Platform {

namespace {

// Reduces what the presenter drew to the point, reachability and layer a script can aim at; both
// lookups go through this one conversion, and an object or option that was not drawn stays an
// empty result.
std::optional<ScriptRect> Aim(const std::optional<DrawnRect>& drawn) {
    if (!drawn) return std::nullopt;
    const ImVec2 target = drawn->target();
    return ScriptRect{drawn->reachable(), target.x, target.y, drawn->layer};
}

}  // namespace

std::optional<ScriptRect> PresenterScriptScreen::Drawn(const ScreenObject& object) const {
    return Aim(_presenter.Drawn(object));
}

std::optional<ScriptRect> PresenterScriptScreen::DrawnOption(const ScreenObject& dropdown, int index) const {
    return Aim(_presenter.DrawnOption(dropdown, index));
}

}  // namespace Quenda::Platform
