// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "browser/LIDataBase.h"

namespace Quenda {

// The lists (groups), ordered by name. Open stores the chosen list under "Lista".
class LIDBListas : public LIDataBase {
public:
    void LoadFromDataBase() override;
    // Stores the selected row's ID and goes to the screen named screenName.
    void Open(const std::string& screenName) override;
};

}  // namespace Quenda
