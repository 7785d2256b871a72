// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/runtime/Component.h"

#include <string>

namespace Quenda {

// Sits on one option toggle of the sensitivity screen; Value is the command text it sends.
class SensibilityOption : public Platform::Component {
public:
    std::string Value;
};

} // namespace Quenda
