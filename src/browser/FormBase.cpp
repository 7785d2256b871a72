#include "browser/FormBase.h"

#include "browser/BasicItemToggle.h"
#include "platform/controls/ToggleCustom.h"
#include "platform/log/Log.h"
#include "platform/runtime/Runtime.h"

namespace Quenda {

namespace {

// The row component whose toggle is the given one: on the toggle's own object or one enclosing it.
const BasicItemToggle* RowOf(Platform::ToggleCustom& toggle) {
    for (Platform::ScreenObject* object = &toggle.gameObject(); object != nullptr; object = object->parent()) {
        const auto* row = object->GetComponent<BasicItemToggle>();
        if (row != nullptr && row->toggle.get() == &toggle) return row;
    }
    return nullptr;
}

}  // namespace

const BasicItem* FormBase::currentBasicItem() const {
    if (!toggleGroup) return nullptr;
    const auto selected = toggleGroup->ActiveToggles();
    if (selected.empty()) return nullptr;
    const BasicItemToggle* row = RowOf(*selected.front());
    return row == nullptr ? nullptr : &row->basicItem();
}

Platform::Database* FormBase::database() const {
    if (!dbManager) {
        Platform::Log::Error("Formulario sin base de datos");
        return nullptr;
    }
    return &dbManager->database();
}

void FormBase::ReloadScreen() { Platform::Runtime::Instance().Restart(); }

}  // namespace Quenda
