/*
 * Runs a list in one of two modes. In a plain list the children of scrollContent are the data and
 * their toggles hold the selection. In a virtual list _rows holds items and selection, while
 * _shown is a pool of row objects bound to the window that starts at _firstShown. Changes to _rows
 * are followed by Refresh, which resizes and rebinds the pool; a toggle press travels back through
 * OnVirtualToggle and Press into _rows. Get and RemoveAt number rows from 1, because the template
 * is child 0, whereas _rows, _anchor and scrollToRow count from 0.
 */
#include "browser/ListItemsBase.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "platform/log/Log.h"
#include "platform/runtime/Runtime.h"

namespace Quenda {

using Platform::Runtime;
using Platform::ScreenObject;
using PressKind = Platform::ToggleCustom::PressKind;

void ListItemsBase::Awake() {
    if (itemToClone) itemToClone->gameObject().SetActive(false);
    if (virtualized() && toggleGroup) {
        // The selection is the list's own; the group only gathers the toggles shown.
        toggleGroup->allowMultipleSelection = true;
        // Press may leave no row selected, so the group must accept having no toggle on.
        toggleGroup->allowSwitchOff = true;
    }
}

// Refreshing each frame is how a virtual list follows changes in scroll offset and viewport
// height.
void ListItemsBase::Update() {
    if (virtualized()) Refresh();
}

std::string ListItemsBase::PositionName(int position) {
    char buffer[16];
    // Pads to two digits but never cuts: 7 gives "07" and 123 gives "123". Sixteen bytes hold any
    // 32-bit int.
    std::snprintf(buffer, sizeof buffer, "%02d", position);
    return buffer;
}

BasicItemToggle& ListItemsBase::CloneRow(std::shared_ptr<const BasicItem> item,
                                         BasicItemToggle::DeleteCallback deleteAction) {
    ScreenObject& container = scrollContent->gameObject();
    ScreenObject& clone = Runtime::Instance().Instantiate(itemToClone->gameObject(), container);
    auto* row = clone.GetComponent<BasicItemToggle>();
    if (row == nullptr) {
        Platform::Log::Error("La plantilla de fila no tiene BasicItemToggle: " + clone.name());
        throw std::logic_error("row template without BasicItemToggle");
    }
    // The callbacks capture this and the row as raw pointers, so neither may be gone when they
    // run. In a virtual list, Bind later initialises the row again with OnVirtualToggle in place
    // of SelectionAction.
    row->SetDoubleClickAction([this, row] { OnDoubleClick(*row); });
    row->Init(std::move(item), toggleGroup.get(), [this](bool b) { SelectionAction(b); }, std::move(deleteAction));
    return *row;
}

BasicItemToggle& ListItemsBase::Add(std::shared_ptr<const BasicItem> item, BasicItemToggle::DeleteCallback deleteAction) {
    if (virtualized()) {
        _rows.push_back({std::move(item), false});
        // The new last row is brought into view, as a run being recorded wants.
        BasicItemToggle& row = *Get(rowCount()).GetComponent<BasicItemToggle>();
        RowsChanged();
        return row;
    }
    BasicItemToggle& row = CloneRow(std::move(item), std::move(deleteAction));
    ScreenObject& container = scrollContent->gameObject();
    // The clone is already counted here. With the template, two rows, the clone and one trailing
    // child, childCount is 5 and addOffset 1, so the position is 3 and the name "03".
    const int position = container.childCount() - static_cast<int>(addOffset) - 1;
    row.gameObject().SetSiblingIndex(position);
    row.gameObject().SetName(PositionName(position));
    // While _listing is set the notification is left out, so a bulk fill need not report row by
    // row.
    if (!_listing) RowsChanged();
    return row;
}

BasicItemToggle& ListItemsBase::Insert(std::shared_ptr<const BasicItem> item, int index) {
    if (virtualized()) {
        index = std::clamp(index, 0, rowCount());
        _rows.insert(_rows.begin() + index, {std::move(item), false});
        // The anchor follows its row: with the anchor at 3, an insert at index 1 moves it to 4.
        if (_anchor >= index) ++_anchor;
        // Refresh must come before Get, which would otherwise return an object still bound to the
        // row that held this index before.
        Refresh();
        BasicItemToggle& row = *Get(index + 1).GetComponent<BasicItemToggle>();
        RowsChanged();
        return row;
    }
    BasicItemToggle& row = CloneRow(std::move(item), [this](int i) { RemoveAt(i); });
    // The added 1 skips the template: index 0 places the row at child 1, ahead of the existing
    // rows.
    row.gameObject().SetSiblingIndex(index + 1);
    Renumber();
    RowsChanged();
    return row;
}

void ListItemsBase::RemoveAt(int index) {
    if (virtualized()) {
        if (index < 1 || index > rowCount()) return;
        _rows.erase(_rows.begin() + (index - 1));
        // Removing the anchor row clears the anchor; removing an earlier one shifts it.
        // RemoveAt(3) erases _rows[2], so an anchor of 2 becomes -1 and an anchor of 5 becomes 4.
        if (_anchor == index - 1) _anchor = -1;
        else if (_anchor > index - 1) --_anchor;
        Refresh();
        RowsChanged();
        return;
    }
    Runtime::Instance().Destroy(Get(index));
    Renumber();
    RowsChanged();
}

void ListItemsBase::Renumber() {
    ScreenObject& container = scrollContent->gameObject();
    const int end = container.childCount() - static_cast<int>(addOffset);
    int number = 0;
    for (int i = 1; i < end; ++i) {
        ScreenObject& row = container.GetChild(i);
        // A row queued for destruction is still a child, so it is passed over without using up a
        // number: removing row 2 of 3 renames the old third row "02" at once.
        if (!row.isDestroyQueued()) row.SetName(PositionName(++number));
    }
}

ScreenObject& ListItemsBase::Get(int index) {
    if (virtualized() && index >= 1 && index <= rowCount()) {
        const int row = index - 1;
        // A row outside the window has no object yet. Setting scrollToRow makes Refresh choose a
        // window that contains it, so the lookup below finds one.
        if (row < _firstShown || row >= _firstShown + static_cast<int>(_shown.size())) {
            scrollView->scrollToRow = row;
            Refresh();
        }
        return _shown[static_cast<std::size_t>(row - _firstShown)].row->gameObject();
    }
    return scrollContent->gameObject().GetChild(index);
}

void ListItemsBase::Clear() {
    if (!scrollContent) return;
    if (virtualized()) {
        _rows.clear();
        _anchor = -1;
        Refresh();
        RowsChanged();
        return;
    }
    ScreenObject& container = scrollContent->gameObject();
    const std::int64_t count = container.childCount();
    // 64-bit arithmetic keeps end negative when addOffset exceeds the child count, and the loop
    // then removes nothing.
    const std::int64_t end = count - static_cast<std::int64_t>(addOffset);
    for (std::int64_t i = 1; i < end; ++i) Runtime::Instance().Destroy(container.GetChild(static_cast<int>(i)));
    RowsChanged();
}

int ListItemsBase::rowCount() const {
    if (virtualized()) return static_cast<int>(_rows.size());
    if (!scrollContent) return 0;
    const ScreenObject& container = scrollContent->gameObject();
    const int end = container.childCount() - static_cast<int>(addOffset);
    int count = 0;
    // Rows queued for destruction are left out, so the count is right immediately after RemoveAt.
    for (int i = 1; i < end; ++i) count += container.GetChild(i).isDestroyQueued() ? 0 : 1;
    return count;
}

std::vector<std::shared_ptr<const BasicItem>> ListItemsBase::SelectedItems() const {
    std::vector<std::shared_ptr<const BasicItem>> items;
    if (virtualized()) {
        // Selected rows scrolled out of view are included, which the toggles alone could not tell.
        for (const VirtualRow& row : _rows)
            if (row.selected) items.push_back(row.item);
        return items;
    }
    if (!scrollContent) return items;
    const ScreenObject& container = scrollContent->gameObject();
    // The loop also passes the trailing children; those without a BasicItemToggle are skipped.
    for (int i = 1; i < container.childCount(); ++i) {
        const auto* row = container.GetChild(i).GetComponent<BasicItemToggle>();
        if (row != nullptr && row->toggle && row->toggle->isOn() && !row->gameObject().isDestroyQueued())
            items.push_back(row->basicItemPtr());
    }
    return items;
}

bool ListItemsBase::IsSelected(int row) const {
    if (virtualized()) return row >= 0 && row < rowCount() && _rows[static_cast<std::size_t>(row)].selected;
    // The row argument counts from 0 here, so row 0 is child 1.
    if (!scrollContent || row + 1 >= scrollContent->gameObject().childCount()) return false;
    const auto* item = scrollContent->gameObject().GetChild(row + 1).GetComponent<BasicItemToggle>();
    return item != nullptr && item->toggle && item->toggle->isOn();
}

const BasicItem& ListItemsBase::currentBasicItem() const {
    // A virtual list returns its topmost selected row, whatever the order of the presses. The
    // reference does not keep the item alive.
    if (virtualized()) {
        for (const VirtualRow& row : _rows)
            if (row.selected) return *row.item;
        throw std::logic_error("currentBasicItem needs a selected row");
    }
    const auto active = toggleGroup->ActiveToggles();
    if (active.empty()) throw std::logic_error("currentBasicItem needs a selected row");
    const ScreenObject& container = scrollContent->gameObject();
    for (int i = 1; i < container.childCount(); ++i) {
        auto* row = container.GetChild(i).GetComponent<BasicItemToggle>();
        if (row != nullptr && row->toggle.get() == active.front()) return row->basicItem();
    }
    throw std::logic_error("the selected toggle is not a row of this list");
}

void ListItemsBase::OnDoubleClick(BasicItemToggle& row) {
    if (virtualized()) {
        for (const ShownRow& shown : _shown) {
            if (shown.row.get() != &row) continue;
            // The double-clicked row becomes the sole selection, undoing whatever its two presses
            // did to the others.
            for (VirtualRow& data : _rows) data.selected = false;
            _rows[static_cast<std::size_t>(shown.index)].selected = true;
            _anchor = shown.index;
            SyncShownSelection();
            SelectionAction(true);
            break;
        }
    } else if (row.toggle && !row.toggle->isOn()) {
        // The double click's second press switched the row off; it is the row being opened.
        row.toggle->SetIsOn(true);
    }
    // In a plain list other rows may still be selected; with two or more on, nothing opens.
    if (SelectedItems().size() == 1) OpenRow();
}

// Virtual lists.

int ListItemsBase::VisibleRows() const {
    const float rowHeight = scrollView->rowHeight;
    // The view's own height comes first, then its RectBox; with neither known, or no row height, a
    // default count is used.
    float viewport = scrollView->viewportHeight;
    if (viewport <= 0.0f) {
        const auto* box = scrollView->GetComponent<Platform::RectBox>();
        viewport = box != nullptr ? box->height.get() : 0.0f;
    }
    if (viewport <= 0.0f || rowHeight <= 0.0f) return DefaultVisibleRows;
    // The extra row covers a partly scrolled top row. A viewport of 100 with rows of 30 gives
    // ceil(3.33) + 1 = 5: at offset 25 it spans 25 to 125 and touches rows 0 to 4.
    return static_cast<int>(std::ceil(viewport / rowHeight)) + 1;
}

int ListItemsBase::FirstShownFor(int visible) const {
    const int count = rowCount();
    const int shown = visible + 2 * MarginRows;
    // The last start that still fills the window; 0 when the rows are fewer than the window holds.
    const int lastFirst = std::max(0, count - shown);
    int first = _firstShown;
    const int target = scrollView->scrollToRow;
    if (target >= 0 && target < count) {
        // The row a script or the list itself scrolls to exists before the presenter moves there.
        if (target < first + MarginRows || target >= first + shown - MarginRows) first = target - shown / 2;
    } else if (scrollView->rowHeight > 0.0f) {
        first = static_cast<int>(std::floor(scrollView->scrollOffset / scrollView->rowHeight)) - MarginRows;
    }
    return std::clamp(first, 0, lastFirst);
}

// The order matters: row height feeds the visible count, that feeds the window, and the pool must
// have its final size before it is bound. The view is told the row count and first row last, once
// the objects match them.
void ListItemsBase::Refresh() {
    if (!virtualized() || !scrollContent || !itemToClone) return;
    Platform::ScrollView& view = *scrollView;
    if (const auto* box = itemToClone->GetComponent<Platform::RectBox>(); box != nullptr && box->height > 0.0f)
        view.rowHeight = box->height;
    const int count = rowCount();
    const int visible = VisibleRows();
    const int first = FirstShownFor(visible);
    const int shown = std::min(count - first, visible + 2 * MarginRows);

    // Objects are re-used: growing clones, shrinking removes the surplus from the end.
    std::erase_if(_shown, [](const ShownRow& row) { return !row.row; });
    while (static_cast<int>(_shown.size()) > shown) {
        ScreenObject& surplus = _shown.back().row->gameObject();
        // Destruction waits for the end of the frame, so the object is hidden now.
        surplus.SetActive(false);
        Runtime::Instance().Destroy(surplus);
        _shown.pop_back();
    }
    while (static_cast<int>(_shown.size()) < shown) {
        // The item given here is provisional. Index -1 matches no row, so Bind below always gives
        // the new object its proper item, name and callback.
        BasicItemToggle& row = CloneRow(_rows[static_cast<std::size_t>(first)].item, {});
        row.gameObject().SetSiblingIndex(1 + static_cast<int>(_shown.size()));
        _shown.push_back({Platform::ObjectHandle<BasicItemToggle>(row), -1, nullptr});
    }
    _firstShown = first;
    for (int k = 0; k < shown; ++k) Bind(_shown[static_cast<std::size_t>(k)], first + k);
    SyncShownSelection();

    view.virtualRowCount = count;
    view.virtualFirstRow = first;
}

void ListItemsBase::Bind(ShownRow& shown, int index) {
    const VirtualRow& data = _rows[static_cast<std::size_t>(index)];
    // Both parts are compared: after an insert the same index can hold another item, and the same
    // item can sit at another index. An unchanged row costs nothing more, which matters as Refresh
    // runs each frame.
    if (shown.index == index && shown.item == data.item.get()) return;
    BasicItemToggle& row = *shown.row;
    row.Init(data.item, toggleGroup.get(), [this, &row](bool on) { OnVirtualToggle(row, on); }, {});
    row.gameObject().SetName(PositionName(index + 1));
    shown.index = index;
    shown.item = data.item.get();
}

void ListItemsBase::SyncShownSelection() {
    for (const ShownRow& shown : _shown) {
        // After rows are removed, a pool entry may still carry an index past the end.
        if (!shown.row || shown.index < 0 || shown.index >= rowCount()) continue;
        const bool on = _rows[static_cast<std::size_t>(shown.index)].selected;
        BasicItemToggle& row = *shown.row;
        // Setting the toggle without notifying keeps this from re-entering OnVirtualToggle and
        // being taken for a press.
        if (row.toggle && row.toggle->isOn() != on) row.toggle->SetIsOnWithoutNotify(on);
        row.ShowSelected(on);
    }
}

void ListItemsBase::OnVirtualToggle(const BasicItemToggle& row, bool on) {
    for (const ShownRow& shown : _shown) {
        if (shown.row.get() != &row) continue;
        const PressKind kind = multiSelect && row.toggle ? row.toggle->lastPressKind : PressKind::Plain;
        if (kind == PressKind::Plain) {
            // The press flipped the toggle; what it means depends on the rest of the selection.
            const bool alone = std::none_of(_rows.begin(), _rows.end(), [&](const VirtualRow& other) {
                return other.selected && &other != &_rows[static_cast<std::size_t>(shown.index)];
            });
            const bool wasOn = !on;
            // A plain press on the only selected row switches it off. With rows 2 and 5 selected,
            // pressing 2 leaves just 2, and pressing it again leaves none.
            Press(shown.index, wasOn && alone ? PressKind::Control : PressKind::Plain);
        } else {
            Press(shown.index, kind);
        }
        return;
    }
}

void ListItemsBase::Press(int row, PressKind kind) {
    if (row < 0 || row >= rowCount()) return;
    VirtualRow& pressed = _rows[static_cast<std::size_t>(row)];
    // Without multiSelect, modifiers cannot widen the selection: a selected row is switched off,
    // any other becomes the sole one.
    if (!multiSelect && kind != PressKind::Plain) kind = pressed.selected ? PressKind::Control : PressKind::Plain;
    switch (kind) {
        case PressKind::Plain:
            for (VirtualRow& data : _rows) data.selected = false;
            pressed.selected = true;
            _anchor = row;
            break;
        case PressKind::Control:
            pressed.selected = !pressed.selected;
            _anchor = row;
            break;
        case PressKind::Shift: {
            // The range replaces the old selection and the anchor stays, so further Shift presses
            // pivot on the same row. With anchor 4, Shift on 1 selects 1 to 4, then Shift on 6
            // selects 4 to 6. Without an anchor, the pressed row is selected alone and becomes it.
            const int from = _anchor >= 0 ? std::min(_anchor, row) : row;
            const int to = _anchor >= 0 ? std::max(_anchor, row) : row;
            for (int i = 0; i < rowCount(); ++i) _rows[static_cast<std::size_t>(i)].selected = i >= from && i <= to;
            if (_anchor < 0) _anchor = row;
            break;
        }
    }
    // The toggles are brought in line first, so SelectionAction sees them matching _rows.
    SyncShownSelection();
    SelectionAction(pressed.selected);
}

}  // namespace Quenda
