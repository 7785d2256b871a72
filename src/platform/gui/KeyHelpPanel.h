// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "platform/controls/KeyHints.h"

namespace Quenda::Platform {

class ScreenObject;

// The panel F1 shows above the current screen: the keys that work everywhere, then those of
// every shown KeyHints of the screen. F1 again, Escape or "Cerrar" hides it.
class KeyHelpPanel {
public:
    static constexpr const char* ObjectName = "panelTeclas";

    // Shows the panel on root, listing what is shown now, or hides it when it is shown.
    static void Toggle(ScreenObject& root);
    // The keys the panel would list for root now, the global ones first.
    static std::vector<KeyHints::Hint> Collect(const ScreenObject& root);
};

}  // namespace Quenda::Platform
