// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "browser/DeleteBase.h"

namespace Quenda {

// Deletes the selected athlete and every jump of the athlete, test and non-test alike.
class DeleteUsuario : public DeleteBase {
public:
    void Delete() override;
};

}  // namespace Quenda
