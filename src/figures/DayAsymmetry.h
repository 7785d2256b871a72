// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "figures/Asymmetry.h"
#include "platform/locale/DateTime.h"
#include "records/Entrenamiento.h"

namespace Quenda::Figures {

// The asymmetry of each testing day (local date) on which an athlete jumped both legs of a
// two-leg kind's single-leg variants, from the best height of each leg and of the two-leg kind.
struct DayAsymmetry {
    Platform::DateTime dia;  // the local date, at midnight
    Asymmetry asimetria;

    // In date order; days with one leg only are left out. `bilateral` is the two-leg kind
    // ("COUNTER MOVEMENT JUMP", "DROP JUMP"); jumps of other kinds are ignored.
    static std::vector<DayAsymmetry> Of(const std::vector<Models::Entrenamiento>& jumps, std::string_view bilateral);
    // The two-leg kind a kind's asymmetry is about: itself when it has single-leg variants, its
    // two-leg kind when it is a single-leg kind, empty otherwise.
    static std::string BilateralOf(std::string_view tipoSalto);

    // "05/03/25: Asimetría 10,0 % (más fuerte: derecha) · Déficit bilateral -12,3 %".
    std::string Text() const;
};

}  // namespace Quenda::Figures
