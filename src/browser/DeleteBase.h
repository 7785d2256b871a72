// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "platform/controls/Label.h"
#include "platform/controls/ToggleGroupCustom.h"
#include "shell/DatabaseComponent.h"
#include "platform/db/DbValue.h"
#include "platform/db/Transaction.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectHandle.h"
#include "records/BasicItem.h"

namespace Quenda {

// Common base of the confirmation panels that delete the selected row of a browser list.
// The component sits on the panel: when the panel is shown, the warning shows the row's name
// in place of "%name%". Delete runs its statements in one transaction, so a deletion takes
// effect whole or not at all; only a committed deletion loads the current screen again. A
// deletion that fails, or that cannot name its rows by their exact stored keys, deletes
// nothing and says why in the warning's place, beside the confirm button.
class DeleteBase : public Platform::Component {
public:
    static constexpr const char* NamePlaceholder = "%name%";

    Platform::ObjectHandle<DatabaseComponent> dbManager;
    Platform::ObjectHandle<Platform::ToggleGroupCustom> toggleGroup;
    Platform::ObjectHandle<Platform::Label> msjAdvertencia;
    // The warning as laid out, captured when the component is created.
    std::string originalMsgAdvertencia;

    // Null when no row is selected.
    const BasicItem* currentBasicItem() const;

    // The warning becomes the template with every "%name%" replaced by name.
    void ReplaceText(const std::string& name);

    virtual void Delete() = 0;

protected:
    void Awake() override;
    void OnEnable() override;

    Platform::Database* database() const;
    // Runs one statement of a deletion on table; true when it ran or when the table does not
    // exist yet (it then holds nothing to delete, and the statement would fail).
    static bool ExecuteOn(Platform::Database& db, const std::string& table, const std::string& sql,
                          const std::vector<Platform::DbValue>& arguments = {});
    // Commits, then reloads the screen; a failed commit leaves everything as it was (said).
    void CommitAndReload(Platform::Database& db, Platform::Transaction& transaction, const std::string& what);
    // Shows why nothing was deleted in place of the warning, with the row's name for every
    // "%name%" in message, and logs it with the row's key there instead: names stay out of the log.
    void Refuse(const std::string& message);
    // Refuses after a failed statement: another program's lock, or any other failure.
    void RefuseFailed(Platform::Database& db, const std::string& what);
};

}  // namespace Quenda
