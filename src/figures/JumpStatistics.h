// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string>
#include <vector>

#include "figures/Spread.h"
#include "records/Entrenamiento.h"

namespace Quenda::Figures {

// The spread of each figure of a set of jumps of one kind. Contact time, Q and RSI count only
// the jumps that have a contact time, so a kind without contact shows "-" for them rather than
// a spread of zeros. Power is the Sayers estimate (W) from the athlete's weight as stored now,
// for the kinds without contact (docs/FIGURES.md); without a weight it has no values.
class JumpStatistics {
public:
    enum class Figure { Altura, Vuelo, Contacto, Q, Rsi, Potencia };
    static constexpr std::array<Figure, 6> Figures = {Figure::Altura, Figure::Vuelo, Figure::Contacto,
                                                      Figure::Q,      Figure::Rsi,   Figure::Potencia};

    // pesoKg: the athlete's weight as stored now; 0 when not entered.
    static JumpStatistics Of(const std::vector<Models::Entrenamiento>& jumps, double pesoKg = 0.0);

    const Spread& Get(Figure figure) const { return _spreads[static_cast<std::size_t>(figure)]; }
    bool hasContact() const { return Get(Figure::Contacto).count > 0; }

    // The figure's caption with its unit ("Altura (cm)"), and a value in its format ("32,10",
    // "512", "1,24"); "-" for an undefined value.
    static std::string Caption(Figure figure);
    static std::string ValueText(Figure figure, double value);
    // A coefficient of variation: "4,3 %", or "-".
    static std::string PercentText(double value);
    // A value with the local date of its jump: "35,00 · 05/03/25", or "-".
    static std::string DatedText(Figure figure, double value, std::int64_t fecha);

private:
    std::array<Spread, Figures.size()> _spreads;
};

}  // namespace Quenda::Figures
