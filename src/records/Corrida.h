// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace Quenda::Models {

// A saved run as the saved-runs list names it: the jumps of one athlete sharing one Fecha.
// ID is the run's first jump's (its lowest key).
struct Corrida {
    std::int64_t ID = 0;
    std::int64_t Fecha = 0;
    std::int32_t Saltos = 0;
};

}  // namespace Quenda::Models
