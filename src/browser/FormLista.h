// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <any>

#include "browser/FormBase.h"
#include "platform/controls/InputField.h"

namespace Quenda {

// The form of a list (group): its name only.
class FormLista : public FormBase {
public:
    Platform::ObjectHandle<Platform::InputField> inputNombre;

    // The selected row's name is the list's Nombre.
    void Load() override;
    void SaveNew() override;
    // Writes over the selected list, keeping its ID so that its athletes stay in it.
    void SaveEdit() override;
    // A Models::Lista with ID 0.
    std::any GetModelObject() override;
    bool IsValid() override;
};

}  // namespace Quenda
