#pragma once

#include <string>

#include "platform/controls/Label.h"
#include "platform/db/DatabaseComponent.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectHandle.h"

namespace Quenda {

// Says on a screen, in words, when the screen's records store does not answer ("Sin conexión
// con la base de datos: …"), and hides its line once it answers again. It follows the
// screen's own handle, which tries the server again on its next use.
class EstadoBaseDeDatos : public Platform::Component {
public:
    Platform::ObjectHandle<Platform::DatabaseComponent> base;
    Platform::ObjectHandle<Platform::Label> texto;

protected:
    void Update() override;
};

}  // namespace Quenda
