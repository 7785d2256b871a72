// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "browser/LIDataBase.h"
#include "platform/controls/ScrollView.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/ScreenObject.h"
#include "records/BasicItem.h"

namespace Quenda::Bench {

// A screen laid out as the records browser's lists are (ScreenKit's record list: a scroll
// area with its ScrollView, toggle group and list, rows of 40 px with a toggle and a label),
// holding a given number of saved-run rows.
class ListBenchScreen {
public:
    static constexpr const char* Name = "Lista";

    ListBenchScreen(Platform::Runtime& runtime, int rows);

    // Rows named as saved runs are: "05/03/2025 10:42 (7)(TEST)".
    static std::vector<BasicItem> Items(int rows);
    // Moves the list as a user scrolling steadily would: a few rows each frame, to and fro.
    void ScrollStep(int frame);
    LIDataBase* list() const { return _list; }

private:
    int _rows;
    // Made once, as a database would hand them over.
    std::vector<BasicItem> _items;
    LIDataBase* _list = nullptr;
    Platform::ScrollView* _view = nullptr;
};

}  // namespace Quenda::Bench
