/*
 * Turns a selection, given as toggles or as a bare count, into the button's interactable flag;
 * both limits are inclusive, so the defaults of 1 and 1 enable it for exactly one.
 */
#include "browser/FooterActions.h"

namespace Quenda {

void FooterActions::Awake() {
    _buttonComponent = GetComponent<Platform::Button>();
}

void FooterActions::Check(const std::vector<Platform::ToggleCustom*>& toggles) {
    selectToggles.assign(toggles.begin(), toggles.end());
    Enable(static_cast<std::int64_t>(toggles.size()));
}

void FooterActions::Check(int count) {
    Enable(count);
}

void FooterActions::Enable(std::int64_t count) {
    if (!_buttonComponent) return;
    _buttonComponent->interactable = numberMinToBeAvailable <= count && count <= numberMaxToBeAvailable;
}

}  // namespace Quenda
