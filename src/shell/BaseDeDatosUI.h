// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/controls/InputField.h"
#include "platform/controls/Label.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectHandle.h"

namespace Quenda {

// The "Base de datos" section of the connection screen: where this station keeps its
// records. An empty address is the file on this computer; otherwise a PostgreSQL server that
// the club's stations share. "Probar conexión" connects once and, when the server answers,
// makes it this station's store from the next screen on (kept in the settings as
// "base_de_datos"). A password typed here goes to libpq's password file, never to the
// settings, and is never shown again; it is kept only after the server took it. The address
// stays as it was typed. The screen says where the records go, and failures in the error
// colour.
class BaseDeDatosUI : public Platform::Component {
public:
    Platform::ObjectHandle<Platform::InputField> direccion;
    Platform::ObjectHandle<Platform::InputField> usuario;
    Platform::ObjectHandle<Platform::InputField> clave;
    Platform::ObjectHandle<Platform::Label> estado;
    // The address as typed, shown again on the next visit.
    static constexpr const char* AddressSettingKey = "direccion_base_de_datos";

    void ProbarConexion();

protected:
    void Start() override;

private:
    void Mostrar(const std::string& texto, bool error = false);
};

}  // namespace Quenda
