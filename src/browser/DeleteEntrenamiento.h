// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "browser/DeleteBase.h"

namespace Quenda {

// Deletes the selected saved run: the jumps that share its first jump's athlete and Fecha.
class DeleteEntrenamiento : public DeleteBase {
public:
    void Delete() override;
};

}  // namespace Quenda
