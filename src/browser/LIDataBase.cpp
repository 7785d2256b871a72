// SPDX-License-Identifier: GPL-3.0-or-later
#include "browser/LIDataBase.h"

#include "platform/log/Log.h"

namespace Quenda {

void LIDataBase::Awake() {
    // A view set by the layout is kept. The search runs before the base's Awake, so the base can
    // already find the view.
    if (!scrollView) scrollView = GetComponent<Platform::ScrollView>();
    ListItemsBase::Awake();
}

void LIDataBase::Start() {
    LoadFromDataBase();
    // Emptied first, so a repeated Start does not collect the same actions twice.
    _footerActions.clear();
    if (footerContent) {
        for (FooterActions* action : footerContent->GetComponentsInChildren<FooterActions>()) {
            _footerActions.emplace_back(action);
        }
    }
    // Comes last, once rows and actions exist, to give the buttons their first state.
    ShowFooterContent();
}

void LIDataBase::ShowFooterContent() {
    // A virtualized list reports its selection as items, any other as the active toggles of its
    // group.
    if (virtualized()) {
        const auto selected = SelectedItems();
        for (const auto& action : _footerActions) {
            if (action) action->CheckItems(selected);
        }
        return;
    }
    // Without a group an empty selection is still passed on, so the buttons are updated too.
    const std::vector<Platform::ToggleCustom*> selected =
        toggleGroup ? toggleGroup->ActiveToggles() : std::vector<Platform::ToggleCustom*>();
    for (const auto& action : _footerActions) {
        if (action) action->Check(selected);
    }
}

void LIDataBase::SelectionAction(bool) { ShowFooterContent(); }

void LIDataBase::OpenRow() {
    if (openButton) openButton->Click();
}

Platform::Database* LIDataBase::database() const {
    if (!dbManager) {
        Platform::Log::Error("Lista sin base de datos");
        return nullptr;
    }
    return &dbManager->database();
}

const BasicItem* LIDataBase::selectedItem() const {
    // Tested first because currentBasicItem yields an object, not a pointer, and so cannot express
    // an empty selection.
    const bool any = virtualized() ? !SelectedItems().empty() : toggleGroup && toggleGroup->AnyTogglesOn();
    if (!any) {
        Platform::Log::Warning("Ninguna fila seleccionada");
        return nullptr;
    }
    return &currentBasicItem();
}

}  // namespace Quenda
