// SPDX-License-Identifier: GPL-3.0-or-later
#include "figures/ReactiveStrength.h"

#include "platform/locale/Locale.h"

namespace Quenda::Figures {

// Divides the jump height in metres by the contact time in seconds, once ContactoEnFiguras accepts
// the contact, and words the result: 36 cm over 0.2 s gives 1.80.
std::optional<double> ReactiveStrength::Rsi(const Models::Entrenamiento& jump) {
    if (!jump.ContactoEnFiguras()) return std::nullopt;
    return (static_cast<double>(jump.Altura) / 100.0) / static_cast<double>(jump.TiempoContacto);
}

std::string ReactiveStrength::Text(const Models::Entrenamiento& jump) {
    const std::optional<double> rsi = Rsi(jump);
    return "RSI " + (rsi ? Platform::Locale::FormatNumber(*rsi, "0.00") : std::string("-"));
}

}  // namespace Quenda::Figures
