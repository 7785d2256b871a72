// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/controls/Label.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectHandle.h"
#include "records/Entrenamiento.h"

namespace Quenda {

// The statistics result panel: the number of jumps and the mean of each metric. Contact time
// and Q are means over the jumps with a contact time ("-" when none has one): the rule of the
// spread table, which Nota states on screen.
class FormEstadisticas : public Platform::Component {
public:
    Platform::ObjectHandle<Platform::Label> cantidad;
    Platform::ObjectHandle<Platform::Label> altura;
    Platform::ObjectHandle<Platform::Label> velocidad;
    Platform::ObjectHandle<Platform::Label> tiempoVuelo;
    Platform::ObjectHandle<Platform::Label> tiempoContacto;
    Platform::ObjectHandle<Platform::Label> tiempoTotal;
    Platform::ObjectHandle<Platform::Label> indiceQ;

    static constexpr const char* Nota =
        "Contacto, Q y RSI: media de los saltos con tiempo de contacto; «-» si ninguno lo tiene.";

    // The metric texts are the jump's own renderings, with their units; e holds the means.
    void SetEstadistica(int cant, const Models::Entrenamiento& e);
};

}  // namespace Quenda
