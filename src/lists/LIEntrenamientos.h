// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "lists/ListItemsBase.h"
#include "platform/runtime/ObjectHandle.h"
#include "platform/runtime/ScreenObject.h"

namespace Quenda {

// A list of jump rows (the run being recorded, or the jumps of a saved run). Selecting rows
// has no effect. Whenever rows come or go, every jump is checked against the ranges of
// plausible jumps and the median of the run, and the contact headings are shown while a row
// has a contact line.
class LIEntrenamientos : public ListItemsBase {
public:
    // The headings line over the contact figures (EntrenamientoItemTemplate::AddHeadings).
    Platform::ObjectHandle<Platform::ScreenObject> encabezadoPiso;

    void SelectionAction(bool b) override;
    void RowsChanged() override;
};

}  // namespace Quenda
