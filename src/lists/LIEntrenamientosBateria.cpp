// SPDX-License-Identifier: GPL-3.0-or-later
#include "lists/LIEntrenamientosBateria.h"

namespace Quenda {

// Recounts the group's active toggles at each selection change and passes the number to the footer
// action.
void LIEntrenamientosBateria::SelectionAction(bool) {
    if (!footerActions || !toggleGroup) return;
    footerActions->Check(static_cast<int>(toggleGroup->ActiveToggles().size()));
}

}  // namespace Quenda
