// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>

#include "platform/controls/Button.h"
#include "platform/controls/Color.h"
#include "platform/controls/Label.h"
#include "platform/controls/ToggleCustom.h"
#include "platform/controls/ToggleGroupCustom.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectHandle.h"
#include "records/BasicItem.h"

namespace Quenda {

// One row of a list widget: shows a BasicItem, is a toggle of the list's group (that is how
// rows are selected) and may carry a delete button that reports the row's number, read back
// from the row's name. A selected row is highlighted.
class BasicItemToggle : public Platform::Component {
public:
    using SelectionCallback = std::function<void(bool)>;
    using DeleteCallback = std::function<void(int)>;

    Platform::ObjectHandle<Platform::Label> label;
    Platform::ObjectHandle<Platform::ToggleCustom> toggle;
    Platform::ObjectHandle<Platform::Button> btnDelete;
    // The row's look while it is selected, and otherwise.
    Platform::Color selectedBackground{0.99f, 0.80f, 0.25f, 1.0f};
    Platform::Color background = Platform::Color::Clear();

    const BasicItem& basicItem() const { return *_basicItem; }

    // The item of the first selected row: of the list that keeps its selection as data when
    // that list sits on the group's object (its first selected row in list order), otherwise of
    // the row whose toggle is the first selected member of group (in joining order); null when
    // nothing is selected.
    static const BasicItem* SelectedItem(const Platform::ToggleGroupCustom& group);
    std::shared_ptr<const BasicItem> basicItemPtr() const { return _basicItem; }

    // A selectable row. deleteActionByIndex may be empty (no delete handler is attached).
    virtual void Init(std::shared_ptr<const BasicItem> item, Platform::ToggleGroupCustom* group,
                      SelectionCallback action, DeleteCallback deleteActionByIndex);
    // A display-only row: its toggle is disabled and joins no group.
    virtual void Init(std::shared_ptr<const BasicItem> item);
    // What a double click on the row's toggle does (the list opens the row).
    void SetDoubleClickAction(std::function<void()> action);
    // Shows the row as selected or not.
    virtual void ShowSelected(bool selected);

private:
    void LookUpToggle();
    void OnDeletePressed() const;

    std::shared_ptr<const BasicItem> _basicItem;
    DeleteCallback _deleteActionByIndex;
    int _deleteSubscription = 0;
    int _doubleClickSubscription = 0;
};

}  // namespace Quenda
