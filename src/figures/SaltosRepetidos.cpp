// SPDX-License-Identifier: GPL-3.0-or-later
#include "figures/SaltosRepetidos.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace Quenda::Figures {

namespace {

// The contact that counts on the clock and in the figures: none for the first jump.
double ContactoEnPrueba(const std::vector<Rebote>& rebotes, std::size_t i) {
    return i == 0 ? 0.0 : static_cast<double>(rebotes[i].contacto);
}

// The drop from the first value to the last as a percentage of the first: 40 to 30 gives 25, and a
// rise from 40 to 44 gives -10. A first value of zero or less has no percentage, so the result is
// empty.
std::optional<double> Caida(double primera, double ultima) {
    if (primera <= 0.0) return std::nullopt;
    return 100.0 * (primera - ultima) / primera;
}

// Sums the flights of the jumps named by `indices` and relates them to `tiempo`, the seconds the
// part lasts. The early return keeps the means from dividing by zero and leaves an empty part at
// 0.
VentanaFatiga Ventana(const std::vector<Rebote>& rebotes, const std::vector<std::size_t>& indices, double tiempo) {
    VentanaFatiga ventana;
    ventana.saltos = static_cast<int>(indices.size());
    if (indices.empty()) return ventana;
    double alturas = 0.0;
    double vuelos = 0.0;
    for (std::size_t i : indices) {
        alturas += SaltosRepetidos::Altura(rebotes[i].vuelo);
        vuelos += rebotes[i].vuelo;
    }
    ventana.altura = alturas / static_cast<double>(indices.size());
    // PotenciaBosco gives nothing when the flights take up all of `tiempo` or more; the part then
    // holds 0, which Caida does not accept as a starting value.
    ventana.potencia = SaltosRepetidos::PotenciaBosco(vuelos, tiempo, ventana.saltos).value_or(0.0);
    return ventana;
}

}  // namespace

double SaltosRepetidos::Altura(float vuelo) {
    const double v = vuelo;
    // The factor yields metres and the final 100 turns them into centimetres: a flight of 0.5 s
    // gives 1.226 · 0.25 · 100 = 30.65 cm.
    return FactorAltura * v * v * 100.0;
}

std::optional<double> SaltosRepetidos::Rsi(const Rebote& rebote) {
    if (rebote.contacto <= 0.0f) return std::nullopt;
    // Altura is in centimetres, so it is brought back to metres before the division: 30.65 cm over
    // a contact of 0.2 s gives 0.3065 / 0.2 = 1.53.
    return Altura(rebote.vuelo) / 100.0 / static_cast<double>(rebote.contacto);
}

double SaltosRepetidos::Aterrizaje(const std::vector<Rebote>& rebotes, std::size_t indice) {
    double reloj = 0.0;
    // With flights of 0.5 s and 0.6 s and a second contact of 0.2 s, the landing at index 1 is 0.5
    // + 0.2 + 0.6 = 1.3 s. An index past the end gives the last landing, and an empty list gives
    // 0.
    for (std::size_t i = 0; i <= indice && i < rebotes.size(); ++i) reloj += ContactoEnPrueba(rebotes, i) + rebotes[i].vuelo;
    return reloj;
}

bool SaltosRepetidos::Cabe(const FinPrueba& fin, double reloj, std::size_t dentro, const Rebote& siguiente) {
    if (fin.modo == FinPrueba::Modo::Cantidad) return dentro < static_cast<std::size_t>(fin.valor);
    // `dentro` is the number of jumps already accepted, so 0 means `siguiente` would be the first,
    // whose contact precedes the clock. A landing exactly on the chosen duration still fits.
    const double contacto = dentro == 0 ? 0.0 : static_cast<double>(siguiente.contacto);
    return reloj + contacto + static_cast<double>(siguiente.vuelo) <= static_cast<double>(fin.valor);
}

bool SaltosRepetidos::Terminada(const FinPrueba& fin, double reloj, std::size_t dentro) {
    if (fin.modo == FinPrueba::Modo::Cantidad) return dentro >= static_cast<std::size_t>(fin.valor);
    return reloj >= static_cast<double>(fin.valor);
}

std::optional<double> SaltosRepetidos::PotenciaBosco(double vueloTotal, double tiempoTotal, int saltos) {
    // These limits keep the divisor above zero: there must be jumps, and some of the time must be
    // spent on the ground. For example, 5 jumps with 2.5 s of flight in 5 s give 96.24 · 12.5 /
    // (20 · 2.5) = 24.06 W/kg.
    if (saltos <= 0 || tiempoTotal <= vueloTotal || vueloTotal <= 0.0) return std::nullopt;
    return Gravedad * Gravedad * vueloTotal * tiempoTotal / (4.0 * saltos * (tiempoTotal - vueloTotal));
}

ResultadoRepetidos SaltosRepetidos::Calcular(const std::vector<Rebote>& rebotes, const FinPrueba& fin,
                                             std::optional<double> pesoKg) {
    ResultadoRepetidos r;
    r.incompleto = fin.incompleto;
    r.saltos = static_cast<int>(rebotes.size());
    if (rebotes.empty()) return r;

    double alturas = 0.0;
    double vuelos = 0.0;
    double contactos = 0.0;
    int conContacto = 0;
    // Each RSI is kept with the index of its jump, so that after the sort further down the contact
    // behind it can still be found.
    std::vector<std::pair<double, std::size_t>> rsis;
    for (std::size_t i = 0; i < rebotes.size(); ++i) {
        alturas += Altura(rebotes[i].vuelo);
        vuelos += rebotes[i].vuelo;
        // The first jump counts in the height and flight sums above, but its contact happened
        // before the test, so it adds neither a contact nor an RSI.
        if (i == 0) continue;
        // A jump without a positive contact is left out of the contact mean as well as the RSI
        // mean, so both means divide by the same number of jumps.
        if (const std::optional<double> rsi = Rsi(rebotes[i])) {
            contactos += rebotes[i].contacto;
            ++conContacto;
            rsis.emplace_back(*rsi, i);
        }
    }
    const double n = static_cast<double>(rebotes.size());
    r.alturaMedia = alturas / n;
    r.vueloMedio = vuelos / n;
    if (conContacto > 0) r.contactoMedio = contactos / conContacto;
    for (const auto& [rsi, i] : rsis) {
        r.rsiMedio += rsi;
        r.rsiMejor = std::max(r.rsiMejor, rsi);
    }
    if (!rsis.empty()) r.rsiMedio /= static_cast<double>(rsis.size());

    const bool porTiempo = fin.modo == FinPrueba::Modo::Tiempo;
    // A test by time lasts the chosen duration even if the last landing comes earlier, while a
    // test by count ends at its last landing. This is the total time the power formula uses.
    r.duracion = porTiempo ? static_cast<double>(fin.valor) : Aterrizaje(rebotes, rebotes.size() - 1);
    r.potencia = PotenciaBosco(vuelos, r.duracion, r.saltos);
    if (r.potencia && pesoKg && *pesoKg > 0.0) r.potenciaW = *r.potencia * *pesoKg;

    if (porTiempo) {
        // Rounding up gives a shorter last window its own place: 12 s make ceil(12 / 5) = 3
        // windows.
        const int partes = static_cast<int>(std::ceil(r.duracion / VentanaSegundos));
        std::vector<std::vector<std::size_t>> grupos(static_cast<std::size_t>(partes));
        for (std::size_t i = 0; i < rebotes.size(); ++i) {
            // A jump belongs to the window in which it takes off, so one leaving at 4.9 s and
            // landing at 5.4 s counts in the first. The clamp puts a take-off at or beyond the end
            // into the last window.
            const double despegue = Aterrizaje(rebotes, i) - rebotes[i].vuelo;
            const auto w = static_cast<std::size_t>(std::clamp(static_cast<int>(despegue / VentanaSegundos), 0, partes - 1));
            grupos[w].push_back(i);
        }
        for (int w = 0; w < partes; ++w) {
            // The last window may be shorter than the others: in a 12 s test, window 2 has 12 - 10
            // = 2 s, and its power must be computed over those 2 s.
            const double tiempo = std::min(VentanaSegundos, r.duracion - w * VentanaSegundos);
            r.ventanas.push_back(Ventana(rebotes, grupos[static_cast<std::size_t>(w)], tiempo));
        }
    } else {
        std::vector<std::vector<std::size_t>> grupos(Partes);
        // Multiplying before the integer division spreads the remainder over the fifths: 12 jumps
        // fall into groups of 3, 2, 3, 2 and 2.
        for (std::size_t i = 0; i < rebotes.size(); ++i) grupos[i * Partes / rebotes.size()].push_back(i);
        // Each jump of a fifth counts its flight and a contact; the first jump's contact is not
        // part of the test, so the fifth's mean contact (the test's, without one) stands in for
        // it rather than leaving the first fifth short of time.
        for (const auto& grupo : grupos) {
            double vuelos = 0.0;
            double contactos = 0.0;
            int medidos = 0;
            for (std::size_t i : grupo) {
                vuelos += rebotes[i].vuelo;
                if (i > 0 && rebotes[i].contacto > 0.0f) {
                    contactos += rebotes[i].contacto;
                    ++medidos;
                }
            }
            const double contacto = medidos > 0 ? contactos / medidos : r.contactoMedio;
            // The time of a fifth is rebuilt from its jumps: two flights of 0.5 s with a mean
            // contact of 0.2 s make 1.0 + 2 · 0.2 = 1.4 s.
            r.ventanas.push_back(Ventana(rebotes, grupo, vuelos + contacto * static_cast<double>(grupo.size())));
        }
    }
    // Fatigue compares only the first part with the last; what happens in the parts between does
    // not affect it.
    if (!r.ventanas.empty()) {
        r.fatigaPotencia = Caida(r.ventanas.front().potencia, r.ventanas.back().potencia);
        r.fatigaAltura = Caida(r.ventanas.front().altura, r.ventanas.back().altura);
    }

    // The 10/5 figure needs a test by count set to ten jumps and at least five rebounds with an
    // RSI; otherwise rsi105 keeps its initial value.
    if (!porTiempo && fin.valor == SaltosDiezCinco && rsis.size() >= static_cast<std::size_t>(MejoresDiezCinco)) {
        // Equal RSIs: the earlier rebound counts, so the note on long contacts is reproducible.
        std::stable_sort(rsis.begin(), rsis.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        double suma = 0.0;
        for (int k = 0; k < MejoresDiezCinco; ++k) {
            suma += rsis[static_cast<std::size_t>(k)].first;
            // One long contact among the five chosen rebounds is enough to set the note. A contact
            // of exactly 0.250 s does not set it.
            if (rebotes[rsis[static_cast<std::size_t>(k)].second].contacto > ContactoReactivo) r.rsi105ContactoLargo = true;
        }
        r.rsi105 = suma / MejoresDiezCinco;
    }
    return r;
}

}  // namespace Quenda::Figures
