// SPDX-License-Identifier: GPL-3.0-or-later
#include "lists/RangosSalto.h"

#include "platform/log/Log.h"
#include "platform/settings/SettingsStore.h"

namespace Quenda {

// Reads and writes the jump ranges in the settings store, one integer key per limit. Current fills
// missing keys from the defaults and then checks the five values together with Problem. One bad
// value discards them all, because a stored minimum mixed with a default maximum could contradict
// each other. Store writes the values as they are; the check is made on reading.
RangosSalto RangosSalto::Current() {
    const auto& settings = Platform::SettingsStore::Current();
    const RangosSalto defaults;
    RangosSalto stored;
    stored.vueloMinMs = settings.GetInt(VueloMinKey, defaults.vueloMinMs);
    stored.vueloMaxMs = settings.GetInt(VueloMaxKey, defaults.vueloMaxMs);
    stored.contactoMinMs = settings.GetInt(ContactoMinKey, defaults.contactoMinMs);
    stored.contactoMaxMs = settings.GetInt(ContactoMaxKey, defaults.contactoMaxMs);
    stored.desvioMedianaPct = settings.GetInt(DesvioKey, defaults.desvioMedianaPct);
    if (const auto problem = stored.Problem()) {
        Platform::Log::Warning("Rangos de salto guardados no válidos (" + *problem + "); se usan los de siempre");
        return defaults;
    }
    return stored;
}

void RangosSalto::Store() const {
    auto& settings = Platform::SettingsStore::Current();
    settings.SetInt(VueloMinKey, vueloMinMs);
    settings.SetInt(VueloMaxKey, vueloMaxMs);
    settings.SetInt(ContactoMinKey, contactoMinMs);
    settings.SetInt(ContactoMaxKey, contactoMaxMs);
    settings.SetInt(DesvioKey, desvioMedianaPct);
}

// The first failed check gives the answer. The maxima need no check against zero, since each must
// exceed a positive minimum. A minimum equal to its maximum is refused too.
std::optional<std::string> RangosSalto::Problem() const {
    if (vueloMinMs <= 0 || contactoMinMs <= 0) return "los mínimos deben ser mayores que 0";
    if (vueloMinMs >= vueloMaxMs) return "el vuelo mínimo debe ser menor que el máximo";
    if (contactoMinMs >= contactoMaxMs) return "el contacto mínimo debe ser menor que el máximo";
    if (desvioMedianaPct <= 0 || desvioMedianaPct > 1000) return "la diferencia con la mediana debe estar entre 1 y 1000 %";
    return std::nullopt;
}

}  // namespace Quenda
