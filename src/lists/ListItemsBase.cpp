// SPDX-License-Identifier: GPL-3.0-or-later
#include "lists/ListItemsBase.h"

#include <cstdio>
#include <stdexcept>

#include "lists/ObjectRowStore.h"
#include "lists/VirtualRowStore.h"
#include "platform/log/Log.h"
#include "platform/runtime/Runtime.h"

namespace Quenda {

using Platform::Runtime;
using Platform::ScreenObject;

// Offers the operations of a list of rows and leaves the keeping of the rows to a RowStore. The
// store is made on first use, and virtualized() is asked only then, so its answer must be settled
// by that time. Changes go to the store first and then to RowsChanged, so subclasses see the rows
// as they are after the change. CloneRow makes a row from the template and ties its callbacks to
// the list.
RowStore& ListItemsBase::store() const {
    if (!_store) {
        // A const query such as rowCount may be the first use, yet the store takes the list as
        // non-const.
        auto& self = const_cast<ListItemsBase&>(*this);
        if (virtualized()) _store = std::make_unique<VirtualRowStore>(self);
        else _store = std::make_unique<ObjectRowStore>(self);
    }
    return *_store;
}

void ListItemsBase::Awake() {
    // The template only serves to be copied, so it is hidden itself.
    if (itemToClone) itemToClone->gameObject().SetActive(false);
    store().Awake();
}

void ListItemsBase::Update() { store().Update(); }

std::string ListItemsBase::PositionName(int position) {
    char buffer[16];
    // Pads to two digits without cutting longer numbers: 3 gives "03" and 123 gives "123".
    std::snprintf(buffer, sizeof buffer, "%02d", position);
    return buffer;
}

BasicItemToggle& ListItemsBase::CloneRow(std::shared_ptr<const BasicItem> item,
                                         BasicItemToggle::SelectionCallback selection,
                                         BasicItemToggle::DeleteCallback deleteAction) {
    ScreenObject& container = scrollContent->gameObject();
    ScreenObject& clone = Runtime::Instance().Instantiate(itemToClone->gameObject(), container);
    auto* row = clone.GetComponent<BasicItemToggle>();
    if (row == nullptr) {
        Platform::Log::Error("La plantilla de fila no tiene BasicItemToggle: " + clone.name());
        throw std::logic_error("row template without BasicItemToggle");
    }
    // The callback holds plain pointers to the list and the row, so it must not be called once
    // either is gone.
    row->SetDoubleClickAction([this, row] { OnDoubleClick(*row); });
    // Without a callback of its own, the row reports to the virtual SelectionAction, which is how
    // a subclass reacts to selection.
    if (!selection) selection = [this](bool b) { SelectionAction(b); };
    row->Init(std::move(item), toggleGroup.get(), std::move(selection), std::move(deleteAction));
    return *row;
}

BasicItemToggle& ListItemsBase::Add(std::shared_ptr<const BasicItem> item, BasicItemToggle::DeleteCallback deleteAction) {
    BasicItemToggle& row = store().Add(std::move(item), std::move(deleteAction));
    RowsChanged();
    return row;
}

BasicItemToggle& ListItemsBase::Insert(std::shared_ptr<const BasicItem> item, int index) {
    BasicItemToggle& row = store().Insert(std::move(item), index);
    RowsChanged();
    return row;
}

void ListItemsBase::RemoveAt(int index) {
    // Subclasses are told only if the store reports a removal.
    if (store().RemoveAt(index)) RowsChanged();
}

ScreenObject& ListItemsBase::Get(int index) { return store().Get(index); }

void ListItemsBase::Clear() {
    if (!scrollContent) return;
    store().Clear();
    RowsChanged();
}

int ListItemsBase::rowCount() const { return store().rowCount(); }

std::vector<std::shared_ptr<const BasicItem>> ListItemsBase::SelectedItems() const { return store().SelectedItems(); }

const BasicItem& ListItemsBase::currentBasicItem() const {
    const BasicItem* item = store().FirstSelected();
    // Callers must make sure that a row is selected; with none, this throws rather than return a
    // reference to nothing.
    if (item == nullptr) throw std::logic_error("currentBasicItem needs a selected row");
    return *item;
}

void ListItemsBase::OnDoubleClick(BasicItemToggle& row) {
    store().SelectOnly(row);
    // The row is opened only if the store now reports exactly one selected item.
    if (SelectedItems().size() == 1) OpenRow();
}

}  // namespace Quenda
