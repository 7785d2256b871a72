// SPDX-License-Identifier: GPL-3.0-or-later
#include "figures/RankingTable.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "figures/BatteryHistory.h"
#include "figures/HistorialRepetidos.h"
#include "figures/PowerEstimate.h"
#include "platform/locale/Locale.h"
#include "records/GlobalConfiguration.h"

namespace Quenda::Figures {

namespace {

// Builds, sorts and words the rows of a table that compares athletes. RowFor starts with every
// figure at NaN and fills in those it finds data for; HasData, Sort and CellText then read a
// non-finite value as missing, so no separate flags are kept. A figure's slot is its Column value
// minus one, so the enum and the array must keep the same order. The name column has no slot,
// which is why Sort and CellText deal with it before they call Figure.
constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

// Infinities become NaN too, leaving a single mark for a missing figure.
double Finite(float value) { return std::isfinite(value) ? static_cast<double>(value) : kNone; }

}  // namespace

bool RankingTable::Row::HasData() const {
    // One finite figure is enough, and a zero counts as data.
    return std::any_of(figures.begin(), figures.end(), [](double value) { return std::isfinite(value); });
}

namespace {

// The kind with these initials is a repeated-jump kind.
bool RepetidosPorIniciales(const std::string& iniciales) {
    // Goes from initials to name, then from name to the kind's options. The first match decides,
    // and unknown initials count as not repeated.
    for (const auto& [nombre, ini] : Configuration::GlobalConfiguration::Iniciales()) {
        if (ini != iniciales) continue;
        const auto* salto = Configuration::GlobalConfiguration::FindSalto(nombre);
        return salto != nullptr && salto->repetido;
    }
    return false;
}

}  // namespace

RankingTable::Row RankingTable::RowFor(const Models::Usuario& usuario,
                                       const std::vector<Models::Entrenamiento>& testJumps,
                                       const std::vector<Models::Entrenamiento>& kindJumps) {
    Row row;
    row.usuarioId = usuario.ID;
    row.nombre = usuario.Apellido + ", " + usuario.Nombre;
    // The array starts as zeros, which would pass for real results, so this must come before any
    // figure is set.
    row.figures.fill(kNone);
    const std::vector<BatteryHistory::Battery> batteries = BatteryHistory::Of(testJumps);
    // Without a complete battery the first five figures stay NaN, while the figures of the kind
    // can still be filled below.
    if (const BatteryHistory::Battery* latest = BatteryHistory::LatestComplete(batteries)) {
        row.figures[0] = Finite(latest->result.sj);
        row.figures[1] = Finite(latest->result.cmj);
        row.figures[2] = Finite(latest->result.abk);
        row.figures[3] = Finite(latest->result.ie_p);
        row.figures[4] = Finite(latest->result.iub_p);
    }
    // A repeated-jump kind ranks by its latest test's mean RSI: a best single height says
    // nothing of a test of rebounds.
    const Configuration::GlobalConfiguration::SaltoOpcion* salto =
        kindJumps.empty() ? nullptr : Configuration::GlobalConfiguration::FindSalto(kindJumps.front().TipoSalto);
    // The first jump stands for all of kindJumps, which must therefore be of one kind.
    if (salto != nullptr && salto->repetido) {
        const std::vector<Figures::HistorialRepetidos::Prueba> pruebas = Figures::HistorialRepetidos::Of(kindJumps);
        // The last element is taken as the latest test. A mean RSI that is not finite leaves the
        // figure missing.
        if (!pruebas.empty() && std::isfinite(pruebas.back().resultado.rsiMedio))
            row.figures[5] = pruebas.back().resultado.rsiMedio;
        // Leaving here keeps the power column NaN for repeated-jump kinds.
        return row;
    }
    for (const Models::Entrenamiento& e : kindJumps) {
        const double altura = static_cast<double>(e.Altura);
        // The finite test lets the first height in: comparing with NaN is always false, so the
        // second condition alone would never replace it.
        if (!std::isfinite(row.figures[5]) || altura > row.figures[5]) row.figures[5] = altura;
        if (const std::optional<double> watts = Figures::PowerEstimate::SayersWatts(e, usuario.Peso)) {
            // Watts exist only for a weight above zero, so the division holds. The best power is
            // tracked apart from the best height.
            const double perKg = *watts / static_cast<double>(usuario.Peso);
            if (!std::isfinite(row.figures[6]) || perKg > row.figures[6]) row.figures[6] = perKg;
        }
    }
    return row;
}

void RankingTable::Sort(std::vector<Row>& rows, Column column, bool descending) {
    if (column == Column::Deportista) {
        // Ties stay in the order they arrive in, so rows must come in already sorted by name. Both
        // directions use a strict comparison, as the sort requires.
        std::stable_sort(rows.begin(), rows.end(), [descending](const Row& a, const Row& b) {
            const int order = Platform::Locale::Compare(a.nombre, b.nombre);
            return descending ? order > 0 : order < 0;
        });
        return;
    }
    std::stable_sort(rows.begin(), rows.end(), [column, descending](const Row& a, const Row& b) {
        const double x = a.Figure(column);
        const double y = b.Figure(column);
        const bool hasX = std::isfinite(x);
        const bool hasY = std::isfinite(y);
        // Missing figures go last in both directions: 30, NaN, 35 becomes 35, 30, NaN descending
        // and 30, 35, NaN ascending.
        if (hasX != hasY) return hasX;
        // Two missing figures count as equal. This also keeps NaN out of the comparison below,
        // where it would break the ordering.
        if (!hasX) return false;
        return descending ? x > y : x < y;
    });
}

std::string RankingTable::Title(Column column, const std::string& kindInitials) {
    switch (column) {
        case Column::Deportista: return "Deportista";
        case Column::SJ: return "SJ";
        case Column::CMJ: return "CMJ";
        case Column::ABK: return "ABK";
        case Column::IE: return "IE %";
        case Column::IUB: return "IUB %";
        // The heading follows what RowFor stores in this slot: the latest test's RSI for a
        // repeated-jump kind, otherwise the best height.
        case Column::Mejor: return (RepetidosPorIniciales(kindInitials) ? "RSI último " : "Mejor ") + kindInitials;
        case Column::PotenciaKg: return "Potencia W/kg";
    }
    return "";
}

std::string RankingTable::CellText(const Row& row, Column column) {
    if (column == Column::Deportista) return row.nombre;
    const double value = row.Figure(column);
    if (!std::isfinite(value)) return "-";
    if (column == Column::IE || column == Column::IUB) return Platform::Locale::FormatNumber(value, "0.0") + " %";
    if (column == Column::PotenciaKg) return Platform::Locale::FormatNumber(value, "0.0");
    return Platform::Locale::FormatNumber(value, "0.00");
}

}  // namespace Quenda::Figures
