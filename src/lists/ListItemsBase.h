#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "lists/BasicItemToggle.h"
#include "platform/controls/RectBox.h"
#include "platform/controls/ScrollView.h"
#include "platform/controls/ToggleCustom.h"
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
// Two ways to keep the rows:
// - without scrollView, every row is an object (row k at position k); removing a row takes
//   effect at the end of the frame and until then it keeps its position;
// - with scrollView, the list of any length is data, and only the rows in view (and a margin on
//   each side) exist as objects, re-used as the list scrolls. The selection lives in the data:
//   a plain press selects one row, and with multiSelect a Ctrl press adds or removes a row and
//   a Shift press selects the range from the last plain or Ctrl press. Removing or inserting a
//   row takes effect at once.
class ListItemsBase : public Platform::Component {
public:
    // Rows kept as objects beyond each edge of the view.
    static constexpr int MarginRows = 4;
    // The rows a virtual list shows before the presenter has reported its viewport.
    static constexpr int DefaultVisibleRows = 12;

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
        if (virtualized()) {
            _rows.reserve(_rows.size() + items.size());
            for (const T& item : items) _rows.push_back({std::make_shared<T>(item), false});
            Refresh();
        } else {
            _listing = true;
            for (const T& item : items) Add(std::make_shared<T>(item), {});
            _listing = false;
        }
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
    bool IsSelected(int row) const;
    // What a press on row `row` (from 0) of a virtual list does to the selection.
    void Press(int row, Platform::ToggleCustom::PressKind kind);
    // Keeps the objects in step with the data and the view; cheap when nothing changed.
    void Refresh();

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

protected:
    void Awake() override;
    void Update() override;

private:
    struct VirtualRow {
        std::shared_ptr<const BasicItem> item;
        bool selected = false;
    };
    // What an object of a virtual list shows now.
    struct ShownRow {
        Platform::ObjectHandle<BasicItemToggle> row;
        int index = -1;
        const BasicItem* item = nullptr;
    };

    BasicItemToggle& CloneRow(std::shared_ptr<const BasicItem> item, BasicItemToggle::DeleteCallback deleteAction);
    // Names every row that is not being removed by its number.
    void Renumber();
    void OnDoubleClick(BasicItemToggle& row);

    // Virtual lists.
    int FirstShownFor(int visible) const;
    int VisibleRows() const;
    void Bind(ShownRow& shown, int index);
    void OnVirtualToggle(const BasicItemToggle& row, bool on);
    void SyncShownSelection();

    std::vector<VirtualRow> _rows;
    std::vector<ShownRow> _shown;
    int _firstShown = 0;
    int _anchor = -1;
    // Listar reports its rows once, when all are in.
    bool _listing = false;
};

}  // namespace Quenda
