// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "lists/FooterActions.h"
#include "lists/LIEntrenamientos.h"
#include "platform/runtime/ObjectHandle.h"

namespace Quenda {

// The battery's jump list: the number of selected rows enables one footer action (the control
// that repeats the selected jumps).
class LIEntrenamientosBateria : public LIEntrenamientos {
public:
    Platform::ObjectHandle<FooterActions> footerActions;

    void SelectionAction(bool b) override;
};

}  // namespace Quenda
