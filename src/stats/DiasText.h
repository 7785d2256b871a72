// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "platform/locale/DateTime.h"

namespace Quenda {

// The text under the settings key "Dias": each chosen day (at 00:00) as decimal Unix seconds,
// joined by "|", in the order given. No day gives the empty text.
class DiasText {
public:
    DiasText() = delete;

    static std::string Join(const std::vector<Platform::DateTime>& dias);
};

}  // namespace Quenda
