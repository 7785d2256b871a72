// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/controls/Button.h"

#include "platform/runtime/WaitForSeconds.h"

namespace Quenda::Platform {

bool Button::Click() {
    if (!isActiveAndEnabled()) return false;
    if (!interactable) {
        if (!disabledReason.get().empty()) {
            reasonShown = true;
            StartRoutine(HideReason(++_reasonPresses));
        }
        return false;
    }
    onClick.Emit();
    return true;
}

Routine Button::HideReason(int press) {
    co_await WaitForSeconds{ReasonSeconds};
    // A later press keeps the reason up for its own full time.
    if (press == _reasonPresses) reasonShown = false;
}

}  // namespace Quenda::Platform
