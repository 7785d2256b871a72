// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "lists/RowStore.h"

namespace Quenda {

// Every row is an object: row k is child k of the list's content (0 is the template). A removed
// row goes at the end of the frame and keeps its position until then, but no longer counts.
class ObjectRowStore final : public RowStore {
public:
    using RowStore::RowStore;

    void Listar(std::vector<std::shared_ptr<const BasicItem>> items) override;
    BasicItemToggle& Add(std::shared_ptr<const BasicItem> item, BasicItemToggle::DeleteCallback deleteAction) override;
    BasicItemToggle& Insert(std::shared_ptr<const BasicItem> item, int index) override;
    bool RemoveAt(int index) override;
    Platform::ScreenObject& Get(int index) override;
    void Clear() override;
    int rowCount() const override;
    std::vector<std::shared_ptr<const BasicItem>> SelectedItems() const override;
    const BasicItem* FirstSelected() const override;
    void SelectOnly(BasicItemToggle& row) override;

private:
    BasicItemToggle& Append(std::shared_ptr<const BasicItem> item, BasicItemToggle::DeleteCallback deleteAction);
    // Names every row that is not being removed by its number.
    void Renumber();
};

}  // namespace Quenda
