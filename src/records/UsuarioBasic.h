// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include "records/Usuario.h"

namespace Quenda::Models {

// The part of an athlete a drop-down shows; never stored.
struct UsuarioBasic {
    std::int64_t ID = 0;
    std::string Nombre;
    std::string Apellido;

    static UsuarioBasic From(const Usuario& usuario) { return {usuario.ID, usuario.Nombre, usuario.Apellido}; }
};

}  // namespace Quenda::Models
