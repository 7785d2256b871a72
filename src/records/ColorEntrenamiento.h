// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/controls/Color.h"

namespace Quenda::Configuration {

// The two colours of a jump kind's rows.
struct ColorEntrenamiento {
    Platform::Color principal;   // flight-time bar and flight section
    Platform::Color secundario;  // contact-time bar and contact section
};

}  // namespace Quenda::Configuration
