// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "records/Entrenamiento.h"

namespace Quenda {

// One step of the test battery: its jump kind and the jump recorded for it, if any.
struct TestStep {
    std::string tipoSalto;
    std::optional<Models::Entrenamiento> entrenamiento;

    TestStep(std::string tipoSalto, std::optional<Models::Entrenamiento> entrenamiento)
        : tipoSalto(std::move(tipoSalto)), entrenamiento(std::move(entrenamiento)) {}
};

}  // namespace Quenda
