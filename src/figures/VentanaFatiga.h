// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace Quenda::Figures {

// One part of a repeated-jump test (5 s of a test by time, a fifth of a test by count) with
// the mean height (cm) and Bosco mean power (W/kg) of its jumps; both 0 without jumps.
struct VentanaFatiga {
    int saltos = 0;
    double altura = 0.0;
    double potencia = 0.0;
};

}  // namespace Quenda::Figures
