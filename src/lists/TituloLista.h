// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "platform/controls/Label.h"
#include "shell/DatabaseComponent.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectHandle.h"

namespace Quenda {

// A screen title that names the group in use (settings key "Lista"): titulo shows prefix
// followed by the group's name, or prefix alone when no group is chosen or it is gone.
class TituloLista : public Platform::Component {
public:
    Platform::ObjectHandle<DatabaseComponent> dbManager;
    Platform::ObjectHandle<Platform::Label> titulo;
    std::string prefix;
    std::string separator = ": ";

    // The group's name, empty when there is none.
    static std::string GroupName(Platform::Database& db);

protected:
    void Start() override;
};

}  // namespace Quenda
