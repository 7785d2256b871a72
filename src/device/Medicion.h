// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace Quenda {

// The times one measurement line reports, in seconds. The contact time stays 0 for kinds
// whose device answer holds the flight time only.
struct Medicion {
    float tiempoContacto = 0.0f;
    float tiempoVuelo = 0.0f;
};

} // namespace Quenda
