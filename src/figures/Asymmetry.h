// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Quenda::Figures {

// Left–right asymmetry of a testing day's single-leg jumps and the bilateral deficit against the
// two-leg jump of the same kind (see docs/FIGURES.md).
class Asymmetry {
public:
    enum class Lado { Izquierda, Derecha };

    // The leg of a single-leg kind and the two-leg kind it is compared with.
    struct Pierna {
        Lado lado;
        std::string_view bilateral;
    };

    // Which leg a kind is jumped on; none for a two-leg kind.
    static std::optional<Pierna> PiernaOf(std::string_view tipoSalto);

    // From the best of each leg (and, when jumped that day, the best two-leg jump). None when a
    // leg is missing or has no positive value.
    static std::optional<Asymmetry> Of(std::optional<double> izquierda, std::optional<double> derecha,
                                       std::optional<double> bilateral = std::nullopt);

    double izquierda = 0;
    double derecha = 0;
    // 100 · (stronger − weaker) / stronger, per cent; 0 for equal legs.
    double indice = 0;
    // The stronger side; none for equal legs.
    std::optional<Lado> masFuerte;
    // 100 · bilateral / (left + right) − 100, per cent (negative: a deficit); none without a
    // two-leg jump.
    std::optional<double> deficitBilateral;

    // Whether the index is above the threshold (per cent) set in the preferences.
    bool Marcada(double umbral) const { return indice > umbral; }

    // "Asimetría 12,5 % (más fuerte: derecha)"; "Asimetría 0,0 % (iguales)".
    std::string Text() const;
    // "Déficit bilateral -8,3 %"; "Déficit bilateral -" without a two-leg jump.
    std::string DeficitText() const;
    static std::string LadoText(Lado lado);

    // The threshold of the orange mark, a whole per cent stored under UmbralKey.
    static constexpr double UmbralPorDefecto = 10.0;
    static constexpr const char* UmbralKey = "UmbralAsimetria";
};

}  // namespace Quenda::Figures
