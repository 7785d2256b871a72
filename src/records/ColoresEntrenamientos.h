// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

#include "records/StringColorEntrenamientoDictionary.h"

namespace Quenda::Configuration {

// The colour configuration of jump rows, set up with the screen layout and only read.
struct ColoresEntrenamientos {
    StringColorEntrenamientoDictionary colores;

    // The colours of the initials; null when there is no entry, so the row keeps the
    // colours of its template.
    const ColorEntrenamiento* Find(std::string_view iniciales) const;

    // The application's colours for the five kinds.
    static ColoresEntrenamientos Predeterminados();
};

}  // namespace Quenda::Configuration
