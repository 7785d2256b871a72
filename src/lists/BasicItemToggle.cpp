// SPDX-License-Identifier: GPL-3.0-or-later
#include "lists/BasicItemToggle.h"

#include <charconv>

#include "lists/ListItemsBase.h"
#include "platform/controls/RectBox.h"
#include "platform/runtime/ScreenObject.h"

namespace Quenda {

const BasicItem* BasicItemToggle::SelectedItem(const Platform::ToggleGroupCustom& group) {
    // A virtualized list is asked first and its answer is final: when it has no selected item the
    // result is null, without looking at the toggles. The pointer returned here and below does not
    // own the item.
    if (const auto* list = group.GetComponent<ListItemsBase>(); list != nullptr && list->virtualized()) {
        const auto items = list->SelectedItems();
        return items.empty() ? nullptr : items.front().get();
    }
    const auto selected = group.ActiveToggles();
    if (selected.empty()) return nullptr;
    // The row's toggle is on the row's own object or on one of its children.
    Platform::ToggleCustom* toggle = selected.front();
    for (Platform::ScreenObject* object = &toggle->gameObject(); object != nullptr; object = object->parent()) {
        const auto* row = object->GetComponent<BasicItemToggle>();
        // The climb stops only at a row that holds this very toggle, so an enclosing row with a
        // different toggle is passed over.
        if (row != nullptr && row->toggle.get() == toggle) return row->_basicItem.get();
    }
    return nullptr;
}

void BasicItemToggle::LookUpToggle() {
    // Both Init overloads and SetDoubleClickAction run this first, so the double-click action can
    // be set before or after Init.
    toggle = gameObject().GetComponentInChildren<Platform::ToggleCustom>(true);
}

void BasicItemToggle::Init(std::shared_ptr<const BasicItem> item, Platform::ToggleGroupCustom* group,
                           SelectionCallback action, DeleteCallback deleteActionByIndex) {
    _deleteActionByIndex = std::move(deleteActionByIndex);
    LookUpToggle();
    _basicItem = std::move(item);
    // The item is dereferenced without a check, so callers must pass one whenever the row has a
    // label.
    if (label) label->text = _basicItem->Name;
    if (toggle) {
        toggle->SetGroup(group);
        // A row can be initialised again for another item. Clearing the handlers first keeps the
        // previous item's action from running beside the new one.
        toggle->onValueChanged.RemoveAll();
        toggle->onValueChanged.Add([this](bool on) { ShowSelected(on); });
        if (action) toggle->onValueChanged.Add(std::move(action));
        // Brings the highlight into line with the toggle's present state; the handler added above
        // reacts only to later changes.
        ShowSelected(toggle->isOn());
    }
    // Only this row's own subscription is removed, by its id, so other listeners of the button
    // stay. An id of 0 means there is none.
    if (btnDelete && _deleteSubscription != 0) btnDelete->onClick.Remove(_deleteSubscription);
    _deleteSubscription = 0;
    if (_deleteActionByIndex && btnDelete) {
        _deleteSubscription = btnDelete->onClick.Add([this] { OnDeletePressed(); });
    }
    gameObject().SetActive(true);
}

void BasicItemToggle::Init(std::shared_ptr<const BasicItem> item) {
    LookUpToggle();
    if (toggle) {
        toggle->SetGroup(nullptr);
        toggle->SetInteractable(false);
    }
    _basicItem = std::move(item);
    if (label) label->text = _basicItem->Name;
    gameObject().SetActive(true);
}

void BasicItemToggle::SetDoubleClickAction(std::function<void()> action) {
    LookUpToggle();
    if (!toggle) return;
    if (_doubleClickSubscription != 0) toggle->onDoubleClick.Remove(_doubleClickSubscription);
    // A new action replaces the old one instead of adding to it, and an empty action just leaves
    // the row without one.
    _doubleClickSubscription = action ? toggle->onDoubleClick.Add(std::move(action)) : 0;
}

void BasicItemToggle::ShowSelected(bool selected) {
    // A row without a RectBox has nothing to paint, so the call does nothing.
    if (auto* box = GetComponent<Platform::RectBox>()) box->background = selected ? selectedBackground : background;
}

void BasicItemToggle::OnDeletePressed() const {
    // The row's name is its number; a row that was never numbered (an inserted row that no
    // caller renamed) has a name that does not read as one and the press does nothing.
    const std::string& name = gameObject().name();
    int number = 0;
    const char* end = name.data() + name.size();
    const auto [ptr, ec] = std::from_chars(name.data(), end, number);
    // The whole name must be a number: "12" passes, while "12a" stops before the end, a number too
    // large for int sets an error, and an empty name is refused too.
    if (ec != std::errc() || ptr != end || name.empty()) return;
    if (_deleteActionByIndex) _deleteActionByIndex(number);
}

}  // namespace Quenda
