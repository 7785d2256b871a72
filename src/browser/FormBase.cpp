// SPDX-License-Identifier: GPL-3.0-or-later
#include "browser/FormBase.h"

#include "lists/BasicItemToggle.h"
#include "platform/controls/ToggleCustom.h"
#include "platform/log/Log.h"
#include "platform/runtime/Runtime.h"

namespace Quenda {

const BasicItem* FormBase::currentBasicItem() const {
    // Without a group no row can be selected, so the answer is null, just as for an empty
    // selection.
    return toggleGroup ? BasicItemToggle::SelectedItem(*toggleGroup) : nullptr;
}

Platform::Database* FormBase::database() const {
    // The missing handle is logged here, so callers only test for null and give up.
    if (!dbManager) {
        Platform::Log::Error("Formulario sin base de datos");
        return nullptr;
    }
    return &dbManager->database();
}

void FormBase::ReloadScreen() { Platform::Runtime::Instance().Restart(); }

}  // namespace Quenda
