// SPDX-License-Identifier: GPL-3.0-or-later
#include "lists/RevisionSalto.h"

#include <utility>

#include <algorithm>
#include <cmath>
#include <map>

#include "records/GlobalConfiguration.h"

namespace Quenda {

// Works out a jump's derived figures and marks the jumps that look wrong, keeping no state of its
// own. Revisar handles a whole run: it gathers the heights by kind, takes one median per kind and
// then puts each jump through Dudoso. Its answers stand in the same order as the run.
std::optional<float> RevisionSalto::Rsi(float alturaCm, float contactoSegundos) {
    // The negated comparisons refuse NaN along with zero and negative values. A height of 30 cm
    // with 0.25 s of contact gives 0.3 / 0.25 = 1.2.
    if (!(contactoSegundos > 0.0f) || !(alturaCm > 0.0f)) return std::nullopt;
    return (alturaCm / 100.0f) / contactoSegundos;
}

bool RevisionSalto::ConContacto(const std::string& tipo) {
    const auto* salto = Configuration::GlobalConfiguration::FindSalto(tipo);
    return salto != nullptr && salto->tieneContacto;
}

// Takes its own copy, since it drops and sorts values. Heights 34, 0, 30 and 32 lose the 0 and
// give 32.
std::optional<float> RevisionSalto::Mediana(std::vector<float> alturas) {
    std::erase_if(alturas, [](float h) { return !(h > 0.0f); });
    // Of two jumps, each is as far from their mean as the other: neither could be told apart.
    if (alturas.size() < MinimoParaMediana) return std::nullopt;
    std::sort(alturas.begin(), alturas.end());
    const std::size_t middle = alturas.size() / 2;
    if (alturas.size() % 2 == 1) return alturas[middle];
    // With 28, 30, 34 and 36 the middle is 2, so the result is (30 + 34) / 2 = 32.
    return (alturas[middle - 1] + alturas[middle]) / 2.0f;
}

bool RevisionSalto::Dudoso(const EntrenamientoItem& salto, std::optional<float> mediana, const RangosSalto& rangos,
                           bool contactoCuenta) {
    // Compared in whole milliseconds, as the ranges are kept and as the row shows the times.
    const auto ms = [](float seconds) { return std::lround(seconds * 1000.0f); };
    const long vuelo = ms(salto.Vuelo);
    // Both limits belong to the range: with a minimum of 100, a flight of 0.0996 s rounds to 100
    // and passes.
    if (vuelo < rangos.vueloMinMs || vuelo > rangos.vueloMaxMs) return true;
    if (contactoCuenta && ConContacto(salto.Tipo)) {
        const long contacto = ms(salto.Piso);
        if (contacto < rangos.contactoMinMs || contacto > rangos.contactoMaxMs) return true;
    }
    if (mediana && *mediana > 0.0f && salto.Altura > 0.0f) {
        // The difference is relative to the median. At a median of 30 and a limit of 25 %, a jump
        // of 38 is 26.7 % away and marked, while 37 is 23.3 % away and passes.
        const float desvio = std::fabs(salto.Altura - *mediana) / *mediana;
        if (desvio * 100.0f > static_cast<float>(rangos.desvioMedianaPct)) return true;
    }
    return false;
}

std::vector<bool> RevisionSalto::Revisar(const std::vector<const EntrenamientoItem*>& run, const RangosSalto& rangos) {
    std::map<std::string, std::vector<float>> alturasPorTipo;
    for (const EntrenamientoItem* salto : run) alturasPorTipo[salto->Tipo].push_back(salto->Altura);
    std::map<std::string, std::optional<float>> medianas;
    for (auto& [tipo, alturas] : alturasPorTipo) medianas[tipo] = Mediana(std::move(alturas));
    std::vector<bool> dudosos;
    dudosos.reserve(run.size());
    std::map<std::string, bool> vistos;
    for (const EntrenamientoItem* salto : run) {
        const Configuration::GlobalConfiguration::SaltoOpcion* opcion = Configuration::GlobalConfiguration::FindSalto(salto->Tipo);
        // A kind not seen yet starts as false in the map, so this is true once per kind, not once
        // per run.
        const bool primero = !std::exchange(vistos[salto->Tipo], true);
        const bool contactoCuenta = !(primero && opcion != nullptr && opcion->repetido);
        dudosos.push_back(Dudoso(*salto, medianas[salto->Tipo], rangos, contactoCuenta));
    }
    return dudosos;
}

}  // namespace Quenda
