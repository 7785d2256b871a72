// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/InicioUI.h"

#include "platform/runtime/Application.h"
#include "platform/settings/SettingsStore.h"

namespace Quenda {

using Platform::SettingsStore;

void InicioUI::Start() {
    if (politicaPrivacidad == nullptr) return;
    // A missing setting counts as 0, so the agreement is shown until AcceptAgreement stores 1.
    politicaPrivacidad->SetActive(SettingsStore::Current().GetInt("privacidad", 0) == 0);
}

void InicioUI::AcceptAgreement() {
    SettingsStore::Current().SetInt("privacidad", 1);
    if (politicaPrivacidad != nullptr) politicaPrivacidad->SetActive(false);
}

void InicioUI::DeclineAgreement() {
    // Writing 0 also withdraws an earlier acceptance, so the agreement is shown again the next
    // time the start screen opens.
    SettingsStore::Current().SetInt("privacidad", 0);
    Platform::Application::Quit();
}

// The value is stored as given, without checking it against a list of kinds.
void InicioUI::SetTipoEntrenamiento(const std::string& valor) {
    SettingsStore::Current().SetString("tipo_entrenamiento", valor);
}

}  // namespace Quenda
