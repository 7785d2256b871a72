// SPDX-License-Identifier: GPL-3.0-or-later
#include "lists/ObjectRowStore.h"

#include <cstdint>

#include "lists/ListItemsBase.h"
#include "platform/runtime/Runtime.h"

namespace Quenda {

using Platform::Runtime;
using Platform::ScreenObject;

// Keeps each row as a live child of the list's content, so the child order itself is the record of
// the rows and no second list has to be kept in step. New rows are cloned at the end and then
// moved in front of the trailing children. Destroying a row only queues it, so counting, renaming
// and collecting selected rows pass over queued ones. The selection lives in the rows' toggles and
// their group and is read back from there.
BasicItemToggle& ObjectRowStore::Append(std::shared_ptr<const BasicItem> item,
                                        BasicItemToggle::DeleteCallback deleteAction) {
    BasicItemToggle& row = list().CloneRow(std::move(item), {}, std::move(deleteAction));
    ScreenObject& container = list().scrollContent->gameObject();
    // The clone is already counted and sits last. With the template, two rows, one trailing child
    // and the clone, childCount is 5 and the position is 5 - 1 - 1 = 3: right behind the two rows,
    // and also the number the row is named by.
    const int position = container.childCount() - static_cast<int>(list().addOffset) - 1;
    row.gameObject().SetSiblingIndex(position);
    row.gameObject().SetName(ListItemsBase::PositionName(position));
    return row;
}

void ObjectRowStore::Listar(std::vector<std::shared_ptr<const BasicItem>> items) {
    for (auto& item : items) Append(std::move(item), {});
}

BasicItemToggle& ObjectRowStore::Add(std::shared_ptr<const BasicItem> item, BasicItemToggle::DeleteCallback deleteAction) {
    return Append(std::move(item), std::move(deleteAction));
}

BasicItemToggle& ObjectRowStore::Insert(std::shared_ptr<const BasicItem> item, int index) {
    ListItemsBase& owner = list();
    // The delete action goes through the list's RemoveAt, not this store's, so a deletion from the
    // row takes the same path as any other removal.
    BasicItemToggle& row = owner.CloneRow(std::move(item), {}, [&owner](int i) { owner.RemoveAt(i); });
    // The template holds position 0, so index 0 puts the row at child 1, in front of all the
    // others.
    row.gameObject().SetSiblingIndex(index + 1);
    Renumber();
    return row;
}

// The row is still a child when Renumber runs, but it is already marked as queued. Removing row 2
// of three therefore names the old third row "02" at once.
bool ObjectRowStore::RemoveAt(int index) {
    Runtime::Instance().Destroy(Get(index));
    Renumber();
    return true;
}

void ObjectRowStore::Renumber() {
    ScreenObject& container = list().scrollContent->gameObject();
    // addOffset is unsigned; without the cast the subtraction would be done unsigned and could not
    // go below zero.
    const int end = container.childCount() - static_cast<int>(list().addOffset);
    int number = 0;
    for (int i = 1; i < end; ++i) {
        ScreenObject& row = container.GetChild(i);
        if (!row.isDestroyQueued()) row.SetName(ListItemsBase::PositionName(++number));
    }
}

ScreenObject& ObjectRowStore::Get(int index) { return list().scrollContent->gameObject().GetChild(index); }

void ObjectRowStore::Clear() {
    ScreenObject& container = list().scrollContent->gameObject();
    const std::int64_t count = container.childCount();
    // In 64 bits even the largest addOffset gives a plain negative end, and the loop then does
    // nothing. Queued rows keep their positions, so counting upwards skips none.
    const std::int64_t end = count - static_cast<std::int64_t>(list().addOffset);
    for (std::int64_t i = 1; i < end; ++i) Runtime::Instance().Destroy(container.GetChild(static_cast<int>(i)));
}

int ObjectRowStore::rowCount() const {
    if (!list().scrollContent) return 0;
    const ScreenObject& container = list().scrollContent->gameObject();
    const int end = container.childCount() - static_cast<int>(list().addOffset);
    int count = 0;
    for (int i = 1; i < end; ++i) count += container.GetChild(i).isDestroyQueued() ? 0 : 1;
    return count;
}

std::vector<std::shared_ptr<const BasicItem>> ObjectRowStore::SelectedItems() const {
    std::vector<std::shared_ptr<const BasicItem>> items;
    if (!list().scrollContent) return items;
    const ScreenObject& container = list().scrollContent->gameObject();
    // Runs over the trailing children as well; those without a BasicItemToggle drop out at the
    // null check.
    for (int i = 1; i < container.childCount(); ++i) {
        const auto* row = container.GetChild(i).GetComponent<BasicItemToggle>();
        if (row != nullptr && row->toggle && row->toggle->isOn() && !row->gameObject().isDestroyQueued())
            items.push_back(row->basicItemPtr());
    }
    return items;
}

const BasicItem* ObjectRowStore::FirstSelected() const {
    if (!list().toggleGroup || !list().scrollContent) return nullptr;
    // The first in the group's joining order, as the group reads its toggles.
    const auto active = list().toggleGroup->ActiveToggles();
    if (active.empty()) return nullptr;
    const ScreenObject& container = list().scrollContent->gameObject();
    // Finds the row that owns the group's first active toggle by comparing pointers; that row need
    // not be the topmost selected one.
    for (int i = 1; i < container.childCount(); ++i) {
        auto* row = container.GetChild(i).GetComponent<BasicItemToggle>();
        if (row != nullptr && row->toggle.get() == active.front()) return &row->basicItem();
    }
    return nullptr;
}

void ObjectRowStore::SelectOnly(BasicItemToggle& row) {
    // The double click's second press switched the row off; it is the row being opened.
    if (row.toggle && !row.toggle->isOn()) row.toggle->SetIsOn(true);
}

}  // namespace Quenda
