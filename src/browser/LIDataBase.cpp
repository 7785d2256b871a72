#include "browser/LIDataBase.h"

#include "platform/log/Log.h"

namespace Quenda {

void LIDataBase::Start() {
    LoadFromDataBase();
    _footerActions.clear();
    if (footerContent) {
        for (FooterActions* action : footerContent->GetComponentsInChildren<FooterActions>()) {
            _footerActions.emplace_back(action);
        }
    }
    ShowFooterContent();
}

void LIDataBase::ShowFooterContent() {
    const std::vector<Platform::ToggleCustom*> selected =
        toggleGroup ? toggleGroup->ActiveToggles() : std::vector<Platform::ToggleCustom*>();
    for (const auto& action : _footerActions) {
        if (action) action->Check(selected);
    }
}

void LIDataBase::SelectionAction(bool) { ShowFooterContent(); }

Platform::Database* LIDataBase::database() const {
    if (!dbManager) {
        Platform::Log::Error("Lista sin base de datos");
        return nullptr;
    }
    return &dbManager->database();
}

const BasicItem* LIDataBase::selectedItem() const {
    if (!toggleGroup || !toggleGroup->AnyTogglesOn()) {
        Platform::Log::Warning("Ninguna fila seleccionada");
        return nullptr;
    }
    return &currentBasicItem();
}

}  // namespace Quenda
