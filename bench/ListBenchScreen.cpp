// SPDX-License-Identifier: GPL-3.0-or-later
#include "ListBenchScreen.h"

#include <cstdio>

#include "lists/BasicItemToggle.h"
#include "platform/controls/Label.h"
#include "platform/controls/RectBox.h"
#include "platform/controls/ToggleCustom.h"
#include "platform/controls/ToggleGroupCustom.h"

namespace Quenda::Bench {

using namespace Platform;

namespace {

// A list that only shows its rows; the database is not this benchmark's concern.
class Lista : public LIDataBase {
public:
    // Borrowed from the screen, not owned; while it is null a load lists nothing.
    const std::vector<BasicItem>* items = nullptr;
    void LoadFromDataBase() override {
        if (items != nullptr) Listar(*items);
    }
    void Open(const std::string&) override {}
};

}  // namespace

// The builder captures this, so this object must outlive any load of the screen. _list and _view
// stay null until the builder has run, and a later build points them at the new objects.
ListBenchScreen::ListBenchScreen(Runtime& runtime, int rows) : _rows(rows), _items(Items(rows)) {
    runtime.RegisterScreen(Name, [this](ScreenObject& root) {
        root.AddComponent<RectBox>().padding = 16.0f;
        ScreenObject& area = root.AddChild("lista");
        auto& box = area.AddComponent<RectBox>();
        box.scroll = true;
        box.height = 420.0f;
        auto& group = area.AddComponent<ToggleGroupCustom>();
        ScreenObject& content = area.AddChild("scrollContent");
        auto& contentBox = content.AddComponent<RectBox>();
        _view = &area.AddComponent<ScrollView>();
        _view->content = &content;
        ScreenObject& rowTemplate = content.AddChild("itemToClone", [](ScreenObject& row) {
            row.AddComponent<RectBox>().height = 40.0f;
            row.AddComponent<ToggleCustom>();
            row.AddComponent<BasicItemToggle>().label = row.AddChild("label").AddComponent<Label>();
        });
        auto& list = area.AddComponent<Lista>();
        list.scrollContent = contentBox;
        list.toggleGroup = group;
        list.itemToClone = rowTemplate.GetComponent<BasicItemToggle>();
        // The list gets a pointer to _items rather than a copy, so the rows are not built again at
        // a load.
        list.items = &_items;
        _list = &list;
    });
}

std::vector<BasicItem> ListBenchScreen::Items(int rows) {
    std::vector<BasicItem> items;
    items.reserve(static_cast<std::size_t>(rows));
    char name[64];
    for (int i = 0; i < rows; ++i) {
        // Days stop at 28 so that they exist in any month. Row 28 gives "01/02/2025 04:28
        // (7)(TEST)". Names repeat after 1680 rows, but the ids, counted from 1, do not.
        std::snprintf(name, sizeof name, "%02d/%02d/2025 %02d:%02d (%d)%s", 1 + i % 28, 1 + (i / 28) % 12, i % 24,
                      i % 60, 3 + i % 8, i % 4 == 0 ? "(TEST)" : "");
        items.emplace_back(i + 1, name);
    }
    return items;
}

void ListBenchScreen::ScrollStep(int frame) {
    if (_view == nullptr || _rows <= 0) return;
    // Three rows a frame over the first and last 40 rows in turn, so both lists move the same.
    const int span = std::min(_rows, 40);
    // With 40 rows or more the sweep takes 80 steps: frame 13 gives row 39, and frame 14 has step
    // 42, which turns back to row 37.
    const int step = (frame * 3) % (2 * span);
    const int row = step < span ? step : 2 * span - step - 1;
    // The end changes every 80 frames, after three whole sweeps. With 50,000 rows, frame 80 starts
    // at row 49999.
    _view->scrollToRow = (frame / (2 * span)) % 2 == 0 ? row : _rows - 1 - row;
}

}  // namespace Quenda::Bench
