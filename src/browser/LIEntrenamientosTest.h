#pragma once

#include "browser/FooterActions.h"
#include "browser/LIEntrenamientos.h"
#include "platform/runtime/ObjectHandle.h"

namespace Quenda {

// The battery's jump list: the number of selected rows enables one footer action (the control
// that repeats the selected jumps).
class LIEntrenamientosTest : public LIEntrenamientos {
public:
    Platform::ObjectHandle<FooterActions> footerActions;

    void SelectionAction(bool b) override;
};

}  // namespace Quenda
