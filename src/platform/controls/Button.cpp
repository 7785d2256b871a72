#include "platform/controls/Button.h"

namespace Quenda::Platform {

bool Button::Click() {
    if (!interactable || !isActiveAndEnabled()) return false;
    onClick.Emit();
    return true;
}

}  // namespace Quenda::Platform
