#pragma once

#include "platform/controls/Label.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectHandle.h"
#include "records/Entrenamiento.h"

namespace Quenda {

// The statistics result panel: the number of jumps and the mean of each metric.
class FormEstadisticas : public Platform::Component {
public:
    Platform::ObjectHandle<Platform::Label> cantidad;
    Platform::ObjectHandle<Platform::Label> altura;
    Platform::ObjectHandle<Platform::Label> velocidad;
    Platform::ObjectHandle<Platform::Label> tiempoVuelo;
    Platform::ObjectHandle<Platform::Label> tiempoContacto;
    Platform::ObjectHandle<Platform::Label> tiempoTotal;
    Platform::ObjectHandle<Platform::Label> indiceQ;

    // The metric texts are the jump's own renderings, with their units.
    void SetEstadistica(int cant, const Models::Entrenamiento& e);
};

}  // namespace Quenda
