// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "lists/FooterActions.h"
#include "lists/ListItemsBase.h"
#include "platform/controls/Button.h"
#include "shell/DatabaseComponent.h"
#include "platform/runtime/ObjectHandle.h"
#include "platform/runtime/ScreenObject.h"

namespace Quenda {

// A list filled from the database when its screen starts, with a footer of action buttons
// that are enabled only while the number of selected rows is within each button's limits.
// It keeps only the rows in view as objects when its object carries a ScrollView, and a
// double click on a row presses openButton.
class LIDataBase : public ListItemsBase {
public:
    Platform::ObjectHandle<DatabaseComponent> dbManager;
    Platform::ObjectHandle<Platform::Button> openButton;
    // The container of the footer's action buttons.
    Platform::ObjectHandle<Platform::ScreenObject> footerContent;
    // The footer actions under footerContent (itself included) that were active at start.
    std::vector<Platform::ObjectHandle<FooterActions>> _footerActions;

    // Checks every footer action against the rows selected now.
    void ShowFooterContent();
    void SelectionAction(bool b) override;
    void OpenRow() override;

    virtual void LoadFromDataBase() = 0;
    virtual void Open(const std::string& screenName) = 0;

protected:
    void Awake() override;
    void Start() override;

    // The screen's database, or null (logged) when the layout gave none.
    Platform::Database* database() const;
    // currentBasicItem, or null (logged) when no row is selected.
    const BasicItem* selectedItem() const;
};

}  // namespace Quenda
