// SPDX-License-Identifier: GPL-3.0-or-later
#include "figures/RunPower.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "figures/PowerEstimate.h"
#include "platform/locale/Locale.h"
#include "records/GlobalConfiguration.h"

namespace Quenda::Figures {

std::string RunPower::Text(const std::vector<Models::Entrenamiento>& run, double pesoKg) {
    // The kinds in the order the run first jumps them, with their best estimate.
    std::vector<std::pair<std::string, std::optional<double>>> kinds;
    for (const Models::Entrenamiento& e : run) {
        if (!PowerEstimate::AppliesTo(e.TipoSalto)) continue;
        auto kind = std::find_if(kinds.begin(), kinds.end(), [&](const auto& k) { return k.first == e.TipoSalto; });
        if (kind == kinds.end()) kind = kinds.insert(kinds.end(), {e.TipoSalto, std::nullopt});
        const std::optional<double> watts = PowerEstimate::SayersWatts(e, pesoKg);
        if (watts && (!kind->second || *watts > *kind->second)) kind->second = watts;
    }
    if (kinds.empty()) return {};
    using Platform::Locale;
    if (!PowerEstimate::HasPeso(pesoKg)) return "Potencia pico (estimación Sayers): sin peso";
    std::string text = "Potencia pico (estimación Sayers, peso actual " + Locale::FormatNumber(pesoKg, "G") + " kg):";
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        const auto& [tipo, watts] = kinds[i];
        text += (i == 0 ? " " : " · ") + Configuration::GlobalConfiguration::GetIniciales(tipo) + " ";
        text += watts ? Locale::FormatNumber(*watts, "0") + " W · " + Locale::FormatNumber(*watts / pesoKg, "0.0") +
                            " W/kg"
                      : std::string("-");
    }
    return text;
}

}  // namespace Quenda::Figures
