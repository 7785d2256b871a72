// SPDX-License-Identifier: GPL-3.0-or-later
#include "lists/VirtualRowStore.h"

#include <algorithm>
#include <cmath>

#include "lists/ListItemsBase.h"
#include "platform/runtime/Runtime.h"

namespace Quenda {

using Platform::Runtime;
using Platform::ScreenObject;
using PressKind = Platform::ToggleCustom::PressKind;

// Keeps all rows as data in _rows and binds a small window of re-used objects, _shown, to the
// stretch in view. Changes to the rows lead to Refresh, which places and sizes the window, binds
// its objects and copies the selection onto their toggles. A press travels the other way: OnToggle
// finds the data row behind the object, and Press changes the flags in _rows. _anchor, the fixed
// end of a Shift range, is a position in _rows counted from 0, negative for none, so it must move
// along when rows are inserted or removed.
void VirtualRowStore::Awake() {
    if (list().toggleGroup) {
        // The selection is the list's own; the group only gathers the toggles shown.
        list().toggleGroup->allowMultipleSelection = true;
        list().toggleGroup->allowSwitchOff = true;
    }
}

void VirtualRowStore::Listar(std::vector<std::shared_ptr<const BasicItem>> items) {
    _rows.reserve(_rows.size() + items.size());
    for (auto& item : items) _rows.push_back({std::move(item), false});
    Refresh();
}

BasicItemToggle& VirtualRowStore::Add(std::shared_ptr<const BasicItem> item, BasicItemToggle::DeleteCallback) {
    _rows.push_back({std::move(item), false});
    // The new last row is brought into view, as a run being recorded wants.
    return *Get(rowCount()).GetComponent<BasicItemToggle>();
}

BasicItemToggle& VirtualRowStore::Insert(std::shared_ptr<const BasicItem> item, int index) {
    // Out-of-range positions go to the nearest end: with 5 rows, 9 becomes 5 and the row is
    // appended.
    index = std::clamp(index, 0, rowCount());
    _rows.insert(_rows.begin() + index, {std::move(item), false});
    // Keeps the anchor on the same item: inserting at 3 pushes an anchor at 3 to 4.
    if (_anchor >= index) ++_anchor;
    Refresh();
    return *Get(index + 1).GetComponent<BasicItemToggle>();
}

bool VirtualRowStore::RemoveAt(int index) {
    if (index < 1 || index > rowCount()) return false;
    _rows.erase(_rows.begin() + (index - 1));
    // index counts from 1 and _anchor from 0. Removing the anchor row itself leaves no anchor;
    // removing an earlier one moves it up.
    if (_anchor == index - 1) _anchor = -1;
    else if (_anchor > index - 1) --_anchor;
    Refresh();
    return true;
}

ScreenObject& VirtualRowStore::Get(int index) {
    if (index >= 1 && index <= rowCount()) {
        const int row = index - 1;
        if (row < _firstShown || row >= _firstShown + static_cast<int>(_shown.size())) {
            // Must be set before Refresh, because FirstShownFor reads it to move the window over
            // the row. The lookup below counts from _firstShown and needs the row inside the
            // window.
            list().scrollView->scrollToRow = row;
            Refresh();
        }
        return _shown[static_cast<std::size_t>(row - _firstShown)].row->gameObject();
    }
    // Numbers that belong to no row are taken as child positions, which makes 0 the template.
    return list().scrollContent->gameObject().GetChild(index);
}

void VirtualRowStore::Clear() {
    _rows.clear();
    _anchor = -1;
    Refresh();
}

std::vector<std::shared_ptr<const BasicItem>> VirtualRowStore::SelectedItems() const {
    std::vector<std::shared_ptr<const BasicItem>> items;
    for (const Row& row : _rows)
        if (row.selected) items.push_back(row.item);
    return items;
}

const BasicItem* VirtualRowStore::FirstSelected() const {
    for (const Row& row : _rows)
        if (row.selected) return row.item.get();
    return nullptr;
}

// Changes the data first, then the toggles, and tells the list once at the end. A row object that
// is not in the window changes nothing.
void VirtualRowStore::SelectOnly(BasicItemToggle& row) {
    for (const ShownRow& shown : _shown) {
        if (shown.row.get() != &row) continue;
        for (Row& data : _rows) data.selected = false;
        _rows[static_cast<std::size_t>(shown.index)].selected = true;
        _anchor = shown.index;
        SyncShownSelection();
        list().SelectionAction(true);
        return;
    }
}

int VirtualRowStore::VisibleRows() const {
    const Platform::ScrollView& view = *list().scrollView;
    const float rowHeight = view.rowHeight;
    float viewport = view.viewportHeight;
    if (viewport <= 0.0f) {
        const auto* box = view.GetComponent<Platform::RectBox>();
        viewport = box != nullptr ? box->height.get() : 0.0f;
    }
    if (viewport <= 0.0f || rowHeight <= 0.0f) return DefaultVisibleRows;
    // The extra row covers a view scrolled part of the way: 100 high with rows of 30 gives 4 by
    // rounding up, but 5 rows can be partly in sight.
    return static_cast<int>(std::ceil(viewport / rowHeight)) + 1;
}

int VirtualRowStore::FirstShownFor(int visible) const {
    const Platform::ScrollView& view = *list().scrollView;
    const int count = rowCount();
    const int shown = visible + 2 * MarginRows;
    // The last start that still fills the window: 100 rows with 20 shown gives 80. With fewer rows
    // than the window holds it is 0.
    const int lastFirst = std::max(0, count - shown);
    int first = _firstShown;
    const int target = view.scrollToRow;
    // A target that lies inside the window, clear of its margins, leaves the window where it is;
    // otherwise the window is centred on it. With 20 shown, target 50 gives a first row of 40.
    if (target >= 0 && target < count) {
        // The row a script or the list itself scrolls to exists before the presenter moves there.
        if (target < first + MarginRows || target >= first + shown - MarginRows) first = target - shown / 2;
    } else if (view.rowHeight > 0.0f) {
        // An offset of 250 with rows of 40 puts row 6 at the top of the view, and the window
        // starts MarginRows before it.
        first = static_cast<int>(std::floor(view.scrollOffset / view.rowHeight)) - MarginRows;
    }
    // Lifts the negative start that the margin gives near the top, and pulls back a window left
    // beyond the end after rows were removed.
    return std::clamp(first, 0, lastFirst);
}

void VirtualRowStore::Refresh() {
    if (!list().scrollContent || !list().itemToClone || !list().scrollView) return;
    Platform::ScrollView& view = *list().scrollView;
    // The height is taken from the template before the window is worked out, since VisibleRows and
    // FirstShownFor both divide by it.
    if (const auto* box = list().itemToClone->GetComponent<Platform::RectBox>(); box != nullptr && box->height > 0.0f)
        view.rowHeight = box->height;
    const int count = rowCount();
    const int visible = VisibleRows();
    const int first = FirstShownFor(visible);
    const int shown = std::min(count - first, visible + 2 * MarginRows);

    // Objects are re-used: growing clones, shrinking removes the surplus from the end.
    std::erase_if(_shown, [](const ShownRow& row) { return !row.row; });
    while (static_cast<int>(_shown.size()) > shown) {
        ScreenObject& surplus = _shown.back().row->gameObject();
        // Destroying takes effect later, so the surplus row is hidden now to keep it off the
        // screen until then.
        surplus.SetActive(false);
        Runtime::Instance().Destroy(surplus);
        _shown.pop_back();
    }
    while (static_cast<int>(_shown.size()) < shown) {
        // The first row's item only serves to create the clone. The index of -1 matches no row, so
        // Bind below is sure to set the object up with its real item.
        BasicItemToggle& row = list().CloneRow(_rows[static_cast<std::size_t>(first)].item, {}, {});
        // Puts the clone right behind the template and the rows already shown, ahead of the
        // trailing children.
        row.gameObject().SetSiblingIndex(1 + static_cast<int>(_shown.size()));
        _shown.push_back({Platform::ObjectHandle<BasicItemToggle>(row), -1, nullptr});
    }
    _firstShown = first;
    for (int k = 0; k < shown; ++k) Bind(_shown[static_cast<std::size_t>(k)], first + k);
    SyncShownSelection();

    view.virtualRowCount = count;
    view.virtualFirstRow = first;
}

void VirtualRowStore::Bind(ShownRow& shown, int index) {
    const Row& data = _rows[static_cast<std::size_t>(index)];
    // The index alone is not enough: after a removal the same index holds another item. When both
    // match, the object is left as it is.
    if (shown.index == index && shown.item == data.item.get()) return;
    BasicItemToggle& row = *shown.row;
    // The callback carries the object and not its index, because scrolling binds the same object
    // to other rows; OnToggle looks up the current index.
    row.Init(data.item, list().toggleGroup.get(), [this, &row](bool on) { OnToggle(row, on); }, {});
    row.gameObject().SetName(ListItemsBase::PositionName(index + 1));
    shown.index = index;
    shown.item = data.item.get();
}

void VirtualRowStore::SyncShownSelection() {
    for (const ShownRow& shown : _shown) {
        if (!shown.row || shown.index < 0 || shown.index >= rowCount()) continue;
        const bool on = _rows[static_cast<std::size_t>(shown.index)].selected;
        BasicItemToggle& row = *shown.row;
        // Set without notifying, since a notification would come back through OnToggle as if the
        // user had pressed the row.
        if (row.toggle && row.toggle->isOn() != on) row.toggle->SetIsOnWithoutNotify(on);
        row.ShowSelected(on);
    }
}

void VirtualRowStore::OnToggle(const BasicItemToggle& row, bool on) {
    for (const ShownRow& shown : _shown) {
        if (shown.row.get() != &row) continue;
        const PressKind kind = list().multiSelect && row.toggle ? row.toggle->lastPressKind : PressKind::Plain;
        if (kind == PressKind::Plain) {
            // The press flipped the toggle; what it means depends on the rest of the selection.
            const bool alone = std::none_of(_rows.begin(), _rows.end(), [&](const Row& other) {
                return other.selected && &other != &_rows[static_cast<std::size_t>(shown.index)];
            });
            const bool wasOn = !on;
            // The toggle has already flipped, so its old state is the opposite of on. Pressing the
            // only selected row deselects it; pressing one of several selected rows keeps just
            // that one.
            Press(shown.index, wasOn && alone ? PressKind::Control : PressKind::Plain);
        } else {
            Press(shown.index, kind);
        }
        return;
    }
}

void VirtualRowStore::Press(int row, PressKind kind) {
    if (row < 0 || row >= rowCount()) return;
    Row& pressed = _rows[static_cast<std::size_t>(row)];
    // Without multiSelect a press either clears a selected row or selects this one alone, so it
    // cannot add a second.
    if (!list().multiSelect && kind != PressKind::Plain) kind = pressed.selected ? PressKind::Control : PressKind::Plain;
    switch (kind) {
        case PressKind::Plain:
            for (Row& data : _rows) data.selected = false;
            pressed.selected = true;
            _anchor = row;
            break;
        case PressKind::Control:
            pressed.selected = !pressed.selected;
            _anchor = row;
            break;
        case PressKind::Shift: {
            // With the anchor at 5, Shift on 2 selects 2 to 5 and clears the rest. The anchor
            // stays, so Shift on 8 next selects 5 to 8. Without an anchor only the pressed row is
            // selected, and it becomes the anchor.
            const int from = _anchor >= 0 ? std::min(_anchor, row) : row;
            const int to = _anchor >= 0 ? std::max(_anchor, row) : row;
            for (int i = 0; i < rowCount(); ++i) _rows[static_cast<std::size_t>(i)].selected = i >= from && i <= to;
            if (_anchor < 0) _anchor = row;
            break;
        }
    }
    // The toggles are brought in line before the list is told, so SelectionAction finds data and
    // screen in agreement.
    SyncShownSelection();
    list().SelectionAction(pressed.selected);
}

}  // namespace Quenda
