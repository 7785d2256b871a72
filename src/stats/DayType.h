// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace Quenda::Extra {

// The three kinds of calendar cell: a day of the shown month, a day of it with stored jumps,
// and a day of the month before or after.
enum class DayType {
    Normal = 0,
    Disponible = 1,
    NoDisponible = 2,
};

}  // namespace Quenda::Extra
