// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <map>
#include <string>

#include "records/ColorEntrenamiento.h"

namespace Quenda::Configuration {

// Jump-kind initials ("ABK", "SJ", "RJ", "CMJ", "DJ") → the kind's row colours.
using StringColorEntrenamientoDictionary = std::map<std::string, ColorEntrenamiento, std::less<>>;

}  // namespace Quenda::Configuration
