// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <vector>

#include "lists/BasicItemToggle.h"
#include "platform/runtime/ScreenObject.h"
#include "records/BasicItem.h"

namespace Quenda {

class ListItemsBase;

// Where a list keeps its rows. Rows are numbered from 1; the list names every row by its number
// and tells its owner when rows come or go, so a store only keeps rows and the selection.
class RowStore {
public:
    explicit RowStore(ListItemsBase& list) : _list(list) {}
    virtual ~RowStore() = default;
    RowStore(const RowStore&) = delete;
    RowStore& operator=(const RowStore&) = delete;

    virtual void Awake() {}
    virtual void Update() {}
    virtual void Listar(std::vector<std::shared_ptr<const BasicItem>> items) = 0;
    virtual BasicItemToggle& Add(std::shared_ptr<const BasicItem> item, BasicItemToggle::DeleteCallback deleteAction) = 0;
    virtual BasicItemToggle& Insert(std::shared_ptr<const BasicItem> item, int index) = 0;
    // False when there is no such row.
    virtual bool RemoveAt(int index) = 0;
    virtual Platform::ScreenObject& Get(int index) = 0;
    virtual void Clear() = 0;
    virtual int rowCount() const = 0;
    virtual std::vector<std::shared_ptr<const BasicItem>> SelectedItems() const = 0;
    // Null when no row is selected.
    virtual const BasicItem* FirstSelected() const = 0;
    // A row was double-clicked: it becomes the only selected row.
    virtual void SelectOnly(BasicItemToggle& row) = 0;

protected:
    ListItemsBase& list() const { return _list; }

private:
    ListItemsBase& _list;
};

}  // namespace Quenda
