// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "platform/controls/Label.h"
#include "shell/DatabaseComponent.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectHandle.h"

namespace Quenda {

// Names on a screen's title the athlete in use ("Usuario") and the group, and says which
// kind of training ("tipo_entrenamiento", chosen on the start screen) the screen shows.
class TituloSeleccion : public Platform::Component {
public:
    // When unset, the screen's DatabaseComponent.
    Platform::ObjectHandle<DatabaseComponent> dbManager;
    // Its text when the screen starts is the screen's own title.
    Platform::ObjectHandle<Platform::Label> titulo;
    // Optional: given the kind of training shown.
    Platform::ObjectHandle<Platform::Label> mostrando;

    // "Mostrando: series de saltos" or "Mostrando: tests de saltos".
    static std::string Mostrando(bool isTest);
    // "Title: Pérez, Ana (Juveniles)"; the title alone when neither is known.
    static std::string Titulo(const std::string& pantalla, const std::string& deportista, const std::string& grupo);

protected:
    void Start() override;
};

}  // namespace Quenda
