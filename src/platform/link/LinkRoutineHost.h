// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/runtime/Component.h"

namespace Quenda::Platform {

// Carries the devices' receive routines on an object that survives screen loads, so reading
// goes on while the user moves between screens.
class LinkRoutineHost : public Component {
public:
    static constexpr const char* ObjectName = "LinkRoutines";
};

} // namespace Quenda::Platform
