// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "platform/controls/Button.h"
#include "platform/controls/Dropdown.h"
#include "platform/controls/InputField.h"
#include "platform/controls/Label.h"
#include "platform/runtime/ScreenObject.h"

namespace Quenda::App {

// The layout pieces the analysis screens (Progreso, Ranking) share.
class AnalysisScreenKit {
public:
    // The "Rango" row: "Desde" and "Hasta" (dd/mm/aaaa) and the button that applies them,
    // then the red "mensaje" under the row.
    struct Range {
        Platform::InputField& desde;
        Platform::InputField& hasta;
        Platform::Button& button;
        Platform::Label& mensaje;
    };

    // "saltoDropdown" with every jump kind, in catalogue order.
    static Platform::Dropdown& AddKindDropdown(Platform::ScreenObject& parent);
    static Range AddRange(Platform::ScreenObject& root, std::string buttonName, std::string caption);
};

}  // namespace Quenda::App
