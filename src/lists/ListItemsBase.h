// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

#include "lists/BasicItemToggle.h"
#include "lists/RowStore.h"
#include "platform/controls/RectBox.h"
#include "platform/controls/ScrollView.h"
#include "platform/controls/ToggleGroupCustom.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/ObjectHandle.h"
#include "platform/runtime/ScreenObject.h"
#include "records/BasicItem.h"

namespace Quenda {

// A scrolling list whose rows are clones of a row template. The children of scrollContent are,
// in order: the hidden template (position 0), the rows, and addOffset trailing children that
// are not rows. Every row is named by its number in the whole list ("01", "02", …).
//
// The rows are kept by one of two stores, chosen by the layout: without scrollView every row is
// an object (ObjectRowStore); with scrollView the list of any length is data and only the rows in
// view are objects (VirtualRowStore).
class ListItemsBase : public Platform::Component {
public:
    Platform::ObjectHandle<Platform::RectBox> scrollContent;
    Platform::ObjectHandle<Platform::ToggleGroupCustom> toggleGroup;
    Platform::ObjectHandle<BasicItemToggle> itemToClone;
    std::uint32_t addOffset = 0;
    // Set: the rows are data and only those in view are objects (see above).
    Platform::ObjectHandle<Platform::ScrollView> scrollView;
    // With scrollView: Ctrl and Shift presses select several rows.
    bool multiSelect = false;

    // One row per item, in order, without a delete action; nothing when the template, the
    // content container or the group is missing. Existing rows stay.
    template <class T>
    void Listar(const std::vector<T>& items) {
        static_assert(std::is_base_of_v<BasicItem, T>, "rows show BasicItems");
        if (!itemToClone || !scrollContent || !toggleGroup) return;
        std::vector<std::shared_ptr<const BasicItem>> rows;
        rows.reserve(items.size());
        for (const T& item : items) rows.push_back(std::make_shared<T>(item));
        store().Listar(std::move(rows));
        RowsChanged();
    }

    // A row after the last row, before the trailing children, named by its number.
    BasicItemToggle& Add(std::shared_ptr<const BasicItem> item, BasicItemToggle::DeleteCallback deleteAction);
    // A row that becomes row number index + 1; its delete action is RemoveAt. Every row is
    // named by its number again.
    BasicItemToggle& Insert(std::shared_ptr<const BasicItem> item, int index);
    // Removes row number index (from 1); the rows after it are named by their new numbers.
    void RemoveAt(int index);
    // The object of row number index (from 1; 0 is the template). A virtual list brings the
    // row into its objects first.
    Platform::ScreenObject& Get(int index);
    // Removes every row, keeping the template and the trailing children.
    void Clear();

    bool virtualized() const { return static_cast<bool>(scrollView); }
    // Rows in the whole list (a removed row that is still an object no longer counts).
    int rowCount() const;
    // The items of the selected rows, in list order.
    std::vector<std::shared_ptr<const BasicItem>> SelectedItems() const;

    // The item of the first selected row; needs a selected row. A list of objects takes the
    // first in the group's joining order, a virtual list the first in list order.
    const BasicItem& currentBasicItem() const;

    // Called with the new state whenever a row's selection changes.
    virtual void SelectionAction(bool b) = 0;
    // A row was double-clicked; it is then the only selected row.
    virtual void OpenRow() {}
    // Rows were added, inserted or removed (a removed row that is still an object is being
    // removed and no longer counts).
    virtual void RowsChanged() {}

    // The position written as the rows are named: at least two digits.
    static std::string PositionName(int position);

    // A clone of the row template at the end of the content, wired to this list; for the stores.
    BasicItemToggle& CloneRow(std::shared_ptr<const BasicItem> item, BasicItemToggle::SelectionCallback selection,
                              BasicItemToggle::DeleteCallback deleteAction);

protected:
    void Awake() override;
    void Update() override;

private:
    // The store the layout chose, made on first use (the layout sets scrollView before that).
    RowStore& store() const;
    void OnDoubleClick(BasicItemToggle& row);

    mutable std::unique_ptr<RowStore> _store;
};

}  // namespace Quenda
