/*
 * The empty body implements the base's pure virtual, so this list can be created.
 */
#include "browser/LIEntrenamientos.h"

namespace Quenda {

void LIEntrenamientos::SelectionAction(bool) {}

}  // namespace Quenda
