// SPDX-License-Identifier: GPL-3.0-or-later
#include "figures/RunPower.h"

#include <algorithm>

#include "figures/PowerEstimate.h"
#include "platform/locale/Locale.h"
#include "records/GlobalConfiguration.h"

namespace Quenda::Figures {

namespace {

using Platform::Locale;

// "2937 W · 42,0 W/kg", "-" without an estimate; the weight is a usable mass.
std::string WattsAndPerKg(const std::optional<double>& watts, double pesoKg) {
    if (!watts) return "-";
    // With 2937 W and 70 kg the second figure is 2937 / 70 = 41.96, which the one-decimal format
    // rounds to 42.0. Callers must have passed the weight through HasPeso first, because it is the
    // divisor here.
    return Locale::FormatNumber(*watts, "0") + " W · " + Locale::FormatNumber(*watts / pesoKg, "0.0") + " W/kg";
}

}  // namespace

// Groups the jumps by tipoSalto with a linear search over the kinds found so far. A run of SJ,
// CMJ, SJ gives two entries, and the third jump competes with the first.
std::vector<RunPower::Best> RunPower::Bests(const std::vector<Models::Entrenamiento>& run, double pesoKg) {
    std::vector<Best> kinds;
    for (const Models::Entrenamiento& e : run) {
        if (!PowerEstimate::AppliesTo(e.TipoSalto)) continue;
        auto kind = std::find_if(kinds.begin(), kinds.end(), [&](const Best& k) { return k.tipoSalto == e.TipoSalto; });
        // The kind is entered before its estimate is known, so a kind whose jumps give no estimate
        // still has an entry and is written as "-". Using the iterator that insert returns keeps
        // `kind` valid if the vector reallocates.
        if (kind == kinds.end()) kind = kinds.insert(kinds.end(), {e.TipoSalto, std::nullopt});
        const std::optional<double> watts = PowerEstimate::SayersWatts(e, pesoKg);
        if (watts && (!kind->watts || *watts > *kind->watts)) kind->watts = watts;
    }
    return kinds;
}

std::string RunPower::Text(const std::vector<Models::Entrenamiento>& run, double pesoKg) {
    const std::vector<Best> kinds = Bests(run, pesoKg);
    if (kinds.empty()) return {};
    // This comes after the empty check, so a run without applicable kinds stays silent whatever
    // the weight, and before the loop, which divides by the weight.
    if (!PowerEstimate::HasPeso(pesoKg)) return "Potencia pico (estimación Sayers): sin peso";
    std::string text = "Potencia pico (estimación Sayers, peso actual " + Locale::FormatNumber(pesoKg, "G") + " kg):";
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        text += (i == 0 ? " " : " · ") + Configuration::GlobalConfiguration::GetIniciales(kinds[i].tipoSalto) + " ";
        text += WattsAndPerKg(kinds[i].watts, pesoKg);
    }
    return text;
}

std::string RunPower::BatteryText(const std::vector<Models::Entrenamiento>& run, double pesoKg) {
    const std::vector<Best> blocks = Bests(run, pesoKg);
    if (blocks.empty()) return {};
    const bool conPeso = PowerEstimate::HasPeso(pesoKg);
    std::string text = "Potencia estimada (Sayers):";
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        text += (i == 0 ? " " : " | ") + Configuration::GlobalConfiguration::GetIniciales(blocks[i].tipoSalto) + " ";
        // Unlike Text, the block names are kept when there is no usable weight; the condition also
        // keeps WattsAndPerKg from dividing by it.
        text += conPeso ? WattsAndPerKg(blocks[i].watts, pesoKg) : std::string("sin peso");
    }
    text += "\nPeso actual del deportista: ";
    text += conPeso ? Locale::FormatNumber(pesoKg, "0.#") + " kg" : std::string("sin peso");
    return text;
}

}  // namespace Quenda::Figures
