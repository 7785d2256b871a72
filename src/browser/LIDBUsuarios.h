// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "browser/LIDataBase.h"

namespace Quenda {

// The athletes of the list chosen under "Lista", shown as "Apellido, Nombre" and ordered by
// that text. Open stores the chosen athlete under "Usuario".
class LIDBUsuarios : public LIDataBase {
public:
    void LoadFromDataBase() override;
    // Stores the selected row's ID and goes to the screen named screenName.
    void Open(const std::string& screenName) override;
};

}  // namespace Quenda
