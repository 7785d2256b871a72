// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace Quenda::Figures {

// One jump of a repeated-jump test as the mat measured it, in seconds: the contact before the
// take-off and the flight after it. The first jump's contact is the athlete standing on the mat
// before the test and is never part of a figure.
struct Rebote {
    float contacto = 0.0f;
    float vuelo = 0.0f;
};

}  // namespace Quenda::Figures
