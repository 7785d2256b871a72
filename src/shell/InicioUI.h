// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "platform/runtime/Component.h"
#include "platform/runtime/ScreenObject.h"

namespace Quenda {

// The start screen: the privacy agreement gate and the chosen kind of training.
class InicioUI : public Platform::Component {
public:
    Platform::ScreenObject* politicaPrivacidad = nullptr;

    void AcceptAgreement();
    void DeclineAgreement();
    void SetTipoEntrenamiento(const std::string& valor);

protected:
    void Start() override;
};

}  // namespace Quenda
