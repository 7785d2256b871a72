// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <any>

#include "platform/controls/ToggleGroupCustom.h"
#include "shell/DatabaseComponent.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectHandle.h"
#include "records/BasicItem.h"

namespace Quenda {

// Common base of the edit forms of the records browser. A form works on the screen of the
// list it edits: SaveNew stores the form as a new record, Load fills it from the list's
// selected row and SaveEdit writes it over that row's record. A successful save loads the
// current screen again, which rebuilds the list.
class FormBase : public Platform::Component {
public:
    Platform::ObjectHandle<DatabaseComponent> dbManager;
    Platform::ObjectHandle<Platform::ToggleGroupCustom> toggleGroup;

    // The item of the row whose toggle is the first selected member of toggleGroup; null
    // when no row is selected (the layout opens the edit panel only with one selected).
    const BasicItem* currentBasicItem() const;

    virtual void Load() = 0;
    virtual void SaveNew() = 0;
    virtual void SaveEdit() = 0;
    // The record built from the form (a Models::Lista or a Models::Usuario); empty when a
    // number field does not read, which abandons the save.
    virtual std::any GetModelObject() = 0;
    virtual bool IsValid() = 0;

protected:
    // The database of the screen, or null (logged) when the layout gave none.
    Platform::Database* database() const;
    // Loads the current screen again so that its list shows the change.
    static void ReloadScreen();
};

}  // namespace Quenda
