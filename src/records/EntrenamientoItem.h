// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include "records/BasicItem.h"
#include "records/Entrenamiento.h"

namespace Quenda {

// The item of a jump row, built from a stored jump. Name is the jump's Fecha as local time
// in the locale's short date-and-time format.
struct EntrenamientoItem : BasicItem {
    std::int64_t UsuarioID;
    std::int64_t Timestamp;
    std::string Tipo;
    float Piso;
    float Vuelo;
    float Altura;
    float Velocidad;
    float Q;

    explicit EntrenamientoItem(const Models::Entrenamiento& entrenamiento);
};

}  // namespace Quenda
