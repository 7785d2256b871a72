// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/db/Database.h"
#include "shell/DatabaseComponent.h"
#include "platform/runtime/ScreenObject.h"

namespace Quenda {

// The database handle of the screen an object is on: the screen's DatabaseComponent, or null.
inline Platform::Database* ScreenDatabase(const Platform::ScreenObject& object) {
    const Platform::ScreenObject* top = &object;
    while (top->parent() != nullptr) top = top->parent();
    auto* component = top->GetComponentInChildren<DatabaseComponent>(true);
    return component != nullptr ? &component->database() : nullptr;
}

}  // namespace Quenda
