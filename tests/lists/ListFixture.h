// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "lists/BasicItemToggle.h"
#include "lists/EntrenamientoItemTemplate.h"
#include "lists/ListItemsBase.h"
#include "platform/controls/Button.h"
#include "platform/controls/Label.h"
#include "platform/controls/RectBox.h"
#include "platform/controls/ToggleCustom.h"
#include "platform/controls/ToggleGroupCustom.h"
#include "platform/locale/Locale.h"
#include "platform/runtime/Runtime.h"
#include "support/ProcessStateTest.h"

namespace Quenda::Testing {

// A list widget of type L on a fresh screen: a scroll content holding the row template, and
// `trailing` non-row children after it. Rows are plain selectable rows with a label, a toggle
// and a delete button, or jump rows.
template <class L>
class ListFixture : public ProcessStateTest {
protected:
    ListFixture() : ProcessStateTest({.locale = "en_US", .zone = std::nullopt}) {}

    static Platform::Runtime& runtime() { return Platform::Runtime::Instance(); }
    // Also what carries out deferred work: a removed row stays among the children until a frame
    // has run.
    void Frame(float dt = 1.0f / 60.0f) { runtime().Frame(dt); }

    // Static, so its address can be passed to AddChild as a builder. It wires label and btnDelete
    // on the template, and the tests then reach each cloned row's own label and button through the
    // same fields.
    static void BuildPlainRow(Platform::ScreenObject& row) {
        row.AddComponent<Platform::ToggleCustom>();
        auto& item = row.AddComponent<BasicItemToggle>();
        item.label = row.AddChild("label").AddComponent<Platform::Label>();
        item.btnDelete = row.AddChild("btnDelete").AddComponent<Platform::Button>();
    }

    L& Build(std::uint32_t trailing, bool jumpRows = false) {
        // Stays open until Build returns. The list component is added before its references are
        // set, and a test expects the template to be hidden already on return, so keep the wiring
        // inside this scope.
        Platform::Runtime::BuildScope scope(runtime());
        root = &runtime().CreateObject("Pantalla");
        group = &root->AddChild("toggleGroup").AddComponent<Platform::ToggleGroupCustom>();
        Platform::ScreenObject& content = root->AddChild("Content");
        auto& rect = content.AddComponent<Platform::RectBox>();
        // The template has to be the first child: rows follow it, so a row's number is also its
        // child index.
        Platform::ScreenObject& templ = jumpRows ? content.AddChild("Item", EntrenamientoItemTemplate::Builder(true))
                                                 : content.AddChild("Item", &ListFixture::BuildPlainRow);
        for (std::uint32_t i = 0; i < trailing; ++i) content.AddChild("Trailing" + std::to_string(i));
        list = &root->AddComponent<L>();
        list->scrollContent = rect;
        list->toggleGroup = *group;
        list->itemToClone = *templ.GetComponent<BasicItemToggle>();
        // Tells the list how many children to leave after its rows. With two trailing children the
        // first row lands at index 1, ahead of Trailing0.
        list->addOffset = trailing;
        return *list;
    }

    // Goes through the list's own reference, so it works only after Build.
    Platform::ScreenObject& content() const { return list->scrollContent->gameObject(); }

    // Gives the names in child order, with the template and the trailing children included, so one
    // comparison checks both order and numbering.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (int i = 0; i < content().childCount(); ++i) names.push_back(content().GetChild(i).name());
        return names;
    }

    static std::shared_ptr<BasicItem> Item(int id, std::string name) {
        return std::make_shared<BasicItem>(id, std::move(name));
    }

    // Null until Build, which sets all three; a second Build in the same test points them at the
    // newest screen. The fixture doesn't delete them.
    Platform::ScreenObject* root = nullptr;
    Platform::ToggleGroupCustom* group = nullptr;
    L* list = nullptr;
};

}  // namespace Quenda::Testing
