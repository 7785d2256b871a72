// SPDX-License-Identifier: GPL-3.0-or-later
#include "figures/PruebaGuardada.h"

#include <algorithm>

#include "figures/FinPrueba.h"
#include "figures/SaltosRepetidos.h"
#include "platform/locale/Locale.h"
#include "records/GlobalConfiguration.h"

namespace Quenda::Figures {

namespace {

// Rebuilds the results of a repeated-jump test from its saved rows and words them for display.
// Resultado takes the kind and the end of the test from the first row, then hands the contact and
// flight times to SaltosRepetidos::Calcular. Texto and Ventanas work from that finished result,
// and Ventanas also needs to be told whether the test ran by time or by count.
std::string Numero(double value, const char* pattern) { return Platform::Locale::FormatNumber(value, pattern); }

}  // namespace

std::optional<ResultadoRepetidos> PruebaGuardada::Resultado(const std::vector<Models::Entrenamiento>& run,
                                                            std::optional<double> pesoKg) {
    if (run.empty()) return std::nullopt;
    // The first row speaks for the whole run, so callers must not mix rows of different runs.
    const auto* salto = Configuration::GlobalConfiguration::FindSalto(run.front().TipoSalto);
    if (salto == nullptr || !salto->repetido) return std::nullopt;
    const std::optional<FinPrueba> fin = FinPrueba::Leer(run.front().Comentario.value_or(""));
    if (!fin) return std::nullopt;
    std::vector<Rebote> rebotes;
    rebotes.reserve(run.size());
    // The row order must be kept: the first contact is the athlete standing before the test and is
    // treated apart.
    for (const Models::Entrenamiento& e : run) rebotes.push_back({e.TiempoContacto, e.TiempoVuelo});
    return SaltosRepetidos::Calcular(rebotes, *fin, pesoKg);
}

std::string PruebaGuardada::Texto(const ResultadoRepetidos& r) {
    std::string t;
    t += "Saltos: " + std::to_string(r.saltos) + " en " + Numero(r.duracion, "0.0") + " s\n";
    t += "Altura media: " + Numero(r.alturaMedia, "0.00") + " cm\n";
    // Times are stored in seconds and shown in milliseconds: 0.215 becomes 215.
    t += "Contacto medio: " + Numero(r.contactoMedio * 1000.0, "0") + " ms · Vuelo medio: " +
         Numero(r.vueloMedio * 1000.0, "0") + " ms\n";
    t += "RSI medio: " + Numero(r.rsiMedio, "0.00") + " · mejor: " + Numero(r.rsiMejor, "0.00") + "\n";
    t += "Potencia media (Bosco, estimada): ";
    if (r.potencia) {
        // Power per kilogram needs no weight, so it is still shown when the total in watts is
        // missing.
        t += Numero(*r.potencia, "0.0") + " W/kg · " + (r.potenciaW ? Numero(*r.potenciaW, "0") + " W" : "sin peso");
    } else {
        t += "-";
    }
    // From here each optional line brings its own leading line break, so the text never ends in an
    // empty line.
    if (r.fatigaPotencia) t += "\nÍndice de fatiga: " + Numero(*r.fatigaPotencia, "0.0") + " %";
    if (r.rsi105) {
        t += "\nRSI 10/5: " + Numero(*r.rsi105, "0.00");
        if (r.rsi105ContactoLargo) t += " (algún contacto de más de 250 ms: no reactivo)";
    }
    if (r.incompleto) t += "\nPrueba incompleta: se borró un rebote";
    return t;
}

std::vector<std::string> PruebaGuardada::Ventanas(const ResultadoRepetidos& r, FinPrueba::Modo modo) {
    std::vector<std::string> nombres;
    nombres.reserve(r.ventanas.size());
    const int paso = static_cast<int>(SaltosRepetidos::VentanaSegundos);
    for (std::size_t i = 0; i < r.ventanas.size(); ++i) {
        const int desde = static_cast<int>(i) * paso;
        // With a step of 5 and a test of 12.4 s, the third window starts at 10 and ends at min(15,
        // 12) = 12. The cast drops the fraction of the duration.
        nombres.push_back(modo == FinPrueba::Modo::Tiempo
                              ? std::to_string(desde) + "–" +
                                    std::to_string(std::min(desde + paso, static_cast<int>(r.duracion))) + " s"
                              : std::to_string(i + 1) + "/" + std::to_string(SaltosRepetidos::Partes));
    }
    return nombres;
}

}  // namespace Quenda::Figures
