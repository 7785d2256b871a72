// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "figures/FinPrueba.h"
#include "figures/Rebote.h"
#include "figures/ResultadoRepetidos.h"

namespace Quenda::Figures {

// The arithmetic of repeated-jump tests, on the mat's times only: the clock of a test starts at
// the first take-off and advances by each flight and each later contact, so the same lines
// give the same figures however late they arrived.
class SaltosRepetidos {
public:
    static constexpr double Gravedad = 9.81;
    // Height from flight time, the constant the jump rows are stored with: h(cm) = 122.6 · tf².
    static constexpr double FactorAltura = 1.226;
    static constexpr double VentanaSegundos = 5.0;
    static constexpr int Partes = 5;
    static constexpr double ContactoReactivo = 0.250;
    static constexpr int SaltosDiezCinco = 10;
    static constexpr int MejoresDiezCinco = 5;

    SaltosRepetidos() = delete;

    static double Altura(float vuelo);
    // Height (m) over contact; nothing without a contact.
    static std::optional<double> Rsi(const Rebote& rebote);
    // Seconds from the first take-off to the landing of the jump at `indice`.
    static double Aterrizaje(const std::vector<Rebote>& rebotes, std::size_t indice);
    // The jump after `reloj` seconds of the test lands inside it: by time, when its landing
    // does not pass the chosen duration; by count, while fewer than the count are in.
    static bool Cabe(const FinPrueba& fin, double reloj, std::size_t dentro, const Rebote& siguiente);
    // The test is over once `dentro` jumps bring the clock to `reloj`.
    static bool Terminada(const FinPrueba& fin, double reloj, std::size_t dentro);
    // Bosco et al. (1983): P = g² · Tf · Tt / (4 · n · (Tt − Tf)), W/kg.
    static std::optional<double> PotenciaBosco(double vueloTotal, double tiempoTotal, int saltos);
    // The figures of the jumps of a test, in order (the first stood on the mat before it).
    static ResultadoRepetidos Calcular(const std::vector<Rebote>& rebotes, const FinPrueba& fin,
                                       std::optional<double> pesoKg = std::nullopt);
};

}  // namespace Quenda::Figures
