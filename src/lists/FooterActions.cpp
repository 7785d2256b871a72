// SPDX-License-Identifier: GPL-3.0-or-later
#include "lists/FooterActions.h"

#include "lists/BasicItemToggle.h"
#include "platform/runtime/ScreenObject.h"

namespace Quenda {

// Turns the size of a selection into the enabled state of the button on the same object, which
// Awake looks up. The checks differ in what they record: toggles with their rows' items, items
// alone, or nothing but a count. Each then ends in Enable, which does nothing without a button.
void FooterActions::Awake() {
    _buttonComponent = GetComponent<Platform::Button>();
}

void FooterActions::Check(const std::vector<Platform::ToggleCustom*>& toggles) {
    selectToggles.assign(toggles.begin(), toggles.end());
    selectedItems.clear();
    for (const Platform::ToggleCustom* toggle : toggles) {
        // The toggle sits on its row's object or below it.
        for (const Platform::ScreenObject* object = &toggle->gameObject(); object != nullptr; object = object->parent()) {
            const auto* row = object->GetComponent<BasicItemToggle>();
            if (row == nullptr) continue;
            if (auto item = row->basicItemPtr()) selectedItems.push_back(std::move(item));
            // The nearest row ends the search, even if it holds no item.
            break;
        }
    }
    // Counts toggles, not items found, so it can exceed the size of selectedItems.
    Enable(static_cast<std::int64_t>(toggles.size()));
}

void FooterActions::CheckItems(std::vector<std::shared_ptr<const BasicItem>> items) {
    selectToggles.clear();
    selectedItems = std::move(items);
    Enable(static_cast<std::int64_t>(selectedItems.size()));
}

void FooterActions::Check(int count) {
    Enable(count);
}

void FooterActions::Enable(std::int64_t count) {
    if (!_buttonComponent) return;
    // Both limits are included; the defaults of 1 and 1 ask for exactly one.
    _buttonComponent->interactable = numberMinToBeAvailable <= count && count <= numberMaxToBeAvailable;
}

}  // namespace Quenda
