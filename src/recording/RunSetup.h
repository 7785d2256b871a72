// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Quenda {

// What a run was started with: from "Iniciar" until the run is saved, discarded or started
// again every jump carries these values, whatever the form shows meanwhile.
struct RunSetup {
    std::int64_t usuarioID = 0;
    std::string usuarioName;
    std::string tipoSalto;
    std::optional<std::string> despegue;
    // The drop-jump comment, empty for the other kinds.
    std::string comentario;
    // The drop height (cm) for the kinds that take one, when typed.
    std::optional<float> alturaCaida;
    // The athlete's weight (kg) when the run started, 0 when not entered: the rows' power.
    float pesoKg = 0.0f;
};

}  // namespace Quenda
