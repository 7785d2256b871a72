/*
 * Each selection change recounts the group's active toggles and passes that number on, ignoring
 * the flag.
 */
#include "browser/LIEntrenamientosTest.h"

namespace Quenda {

void LIEntrenamientosTest::SelectionAction(bool) {
    if (!footerActions || !toggleGroup) return;
    footerActions->Check(static_cast<int>(toggleGroup->ActiveToggles().size()));
}

}  // namespace Quenda
