// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "lists/RowStore.h"
#include "platform/controls/ToggleCustom.h"
#include "platform/runtime/ObjectHandle.h"

namespace Quenda {

// The rows of a list of any length are data, and only those in view (and MarginRows on each side)
// exist as objects, re-used as the list scrolls. The selection lives in the data: a plain press
// selects one row, and with multiSelect a Ctrl press adds or removes a row and a Shift press
// selects the range from the last plain or Ctrl press. Removing or inserting a row takes effect at
// once.
class VirtualRowStore final : public RowStore {
public:
    // Rows kept as objects beyond each edge of the view.
    static constexpr int MarginRows = 4;
    // The rows shown before the presenter has reported its viewport.
    static constexpr int DefaultVisibleRows = 12;

    using RowStore::RowStore;

    void Awake() override;
    void Update() override { Refresh(); }
    void Listar(std::vector<std::shared_ptr<const BasicItem>> items) override;
    BasicItemToggle& Add(std::shared_ptr<const BasicItem> item, BasicItemToggle::DeleteCallback deleteAction) override;
    BasicItemToggle& Insert(std::shared_ptr<const BasicItem> item, int index) override;
    bool RemoveAt(int index) override;
    Platform::ScreenObject& Get(int index) override;
    void Clear() override;
    int rowCount() const override { return static_cast<int>(_rows.size()); }
    std::vector<std::shared_ptr<const BasicItem>> SelectedItems() const override;
    const BasicItem* FirstSelected() const override;
    void SelectOnly(BasicItemToggle& row) override;

private:
    struct Row {
        std::shared_ptr<const BasicItem> item;
        bool selected = false;
    };
    // What an object shows now.
    struct ShownRow {
        Platform::ObjectHandle<BasicItemToggle> row;
        int index = -1;
        const BasicItem* item = nullptr;
    };

    // Keeps the objects in step with the data and the view; cheap when nothing changed.
    void Refresh();
    int FirstShownFor(int visible) const;
    int VisibleRows() const;
    void Bind(ShownRow& shown, int index);
    void OnToggle(const BasicItemToggle& row, bool on);
    void Press(int row, Platform::ToggleCustom::PressKind kind);
    void SyncShownSelection();

    std::vector<Row> _rows;
    std::vector<ShownRow> _shown;
    int _firstShown = 0;
    int _anchor = -1;
};

}  // namespace Quenda
