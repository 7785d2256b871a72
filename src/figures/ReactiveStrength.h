// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include "records/Entrenamiento.h"

namespace Quenda::Figures {

// The reactive strength index of a jump with a ground contact: the height in metres over the
// contact time in seconds. Q is flight over contact; this is a separate figure.
class ReactiveStrength {
public:
    ReactiveStrength() = delete;

    // None for a jump without a contact time, or whose contact is no part of its figures.
    static std::optional<double> Rsi(const Models::Entrenamiento& jump);
    // "RSI 1,82": two decimals in the locale's format; "RSI -" without a contact time.
    static std::string Text(const Models::Entrenamiento& jump);
};

}  // namespace Quenda::Figures
