#pragma once

#include "browser/ListItemsBase.h"

namespace Quenda {

// A list of jump rows (the run being recorded, or the jumps of a saved run). Selecting rows
// has no effect.
class LIEntrenamientos : public ListItemsBase {
public:
    void SelectionAction(bool b) override;
};

}  // namespace Quenda
