// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "records/Entrenamiento.h"
#include "records/Usuario.h"

namespace Quenda::Figures {

// A group's athletes side by side: the block bests and indices of each one's latest complete
// battery in the range, and their best height of one kind (for a repeated-jump kind, the mean
// RSI of their latest test). A figure an athlete has no data for is NaN, shown "-" and sorted
// after every athlete with data, whichever the direction. The last column is the best Sayers
// power estimate of the kind per kilogram, from the athlete's weight as stored now.
class RankingTable {
public:
    enum class Column { Deportista, SJ, CMJ, ABK, IE, IUB, Mejor, PotenciaKg };
    static constexpr int ColumnCount = 8;

    struct Row {
        std::int64_t usuarioId = 0;
        std::string nombre;                   // "Apellido, Nombre"
        // SJ, CMJ, ABK (cm), IE %, IUB %, best of the kind (cm; latest test's mean RSI for a
        // repeated-jump kind), its best power (W/kg)
        std::array<double, 7> figures{};
        bool HasData() const;
        double Figure(Column column) const { return figures[static_cast<std::size_t>(column) - 1]; }
    };

    // testJumps: the athlete's battery jumps in the range (ordered as the queries give them);
    // kindJumps: the athlete's jumps of the chosen kind in the range.
    static Row RowFor(const Models::Usuario& usuario, const std::vector<Models::Entrenamiento>& testJumps,
                      const std::vector<Models::Entrenamiento>& kindJumps);

    // Stable; ties keep the athletes' order by name.
    static void Sort(std::vector<Row>& rows, Column column, bool descending);
    // The direction a column starts in: names A to Z, figures best first.
    static bool DescendingByDefault(Column column) { return column != Column::Deportista; }

    static std::string Title(Column column, const std::string& kindInitials);
    // Heights with two decimals, indices with one and " %", power with one; "-" without data.
    static std::string CellText(const Row& row, Column column);
};

}  // namespace Quenda::Figures
