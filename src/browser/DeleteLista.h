// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "browser/DeleteBase.h"

namespace Quenda {

// Deletes the selected list, every athlete in it and every jump of those athletes.
class DeleteLista : public DeleteBase {
public:
    void Delete() override;
};

}  // namespace Quenda
