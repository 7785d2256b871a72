// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "browser/DeleteBase.h"
#include "browser/FormBase.h"
#include "browser/LIDataBase.h"
#include "lists/ListItemsBase.h"
#include "platform/controls/Button.h"
#include "platform/controls/Color.h"
#include "platform/controls/Dropdown.h"
#include "platform/controls/Image.h"
#include "platform/controls/InputField.h"
#include "platform/controls/Label.h"
#include "platform/controls/RectBox.h"
#include "platform/controls/ToggleGroupCustom.h"
#include "shell/DatabaseComponent.h"
#include "platform/runtime/ScreenObject.h"
#include "shell/UIUtility.h"

namespace Quenda::App {

// The layout pieces the screen builders share. Each adds exactly the objects and components
// it names, in a fixed order, so that scripts and tests find them by the same names on every
// screen. Differences between screens are parameters whose defaults are the common look.
class ScreenKit {
public:
    // The ordinary screen frame: 16 px of padding around the root's column.
    static constexpr float ScreenPadding = 16.0f;
    static constexpr float TitleFontSize = 28.0f;
    // The height of the scrolling lists of the records browser.
    static constexpr float ListHeight = 420.0f;

    // A child holding only a Label.
    static Platform::Label& AddLabel(Platform::ScreenObject& parent, std::string name, std::string text,
                                     Platform::Color color = Platform::Color::Black());
    static constexpr Platform::Color DatabaseStatusColor{0.75f, 0.0f, 0.0f, 1.0f};

    // The screen's "Titulo" label in the title size; on a screen with a DatabaseComponent,
    // followed by its hidden "estadoBaseDatos" label, where the database says what is wrong.
    static Platform::Label& AddTitle(Platform::ScreenObject& root, std::string text);
    // A child with its caption Label and a Button.
    static Platform::Button& AddButton(Platform::ScreenObject& parent, std::string name, std::string caption,
                                       Platform::Color color = Platform::Color::Black());
    // A button whose FooterActions enables it by the list's selection count; it starts disabled.
    static Platform::Button& AddFooterButton(Platform::ScreenObject& footer, std::string name, std::string caption);
    // "btnBack" runs the screen's back action, which loads previousScreen.
    static Platform::Button& AddBackButton(Platform::ScreenObject& parent, UIUtility& utility,
                                           std::string previousScreen);

    // A child laid out left to right.
    static Platform::ScreenObject& AddRow(Platform::ScreenObject& parent, std::string name, float spacing = 4.0f);
    // A row that starts with its caption, a Label named "Texto".
    static Platform::ScreenObject& AddLine(Platform::ScreenObject& parent, std::string name, std::string caption);
    // The caption of a line made by AddLine takes `width`, so it shows whole; its controls share the rest.
    static void SetCaptionWidth(Platform::ScreenObject& line, float width);
    // A captioned line holding a Dropdown named name.
    static Platform::Dropdown& AddDropdown(Platform::ScreenObject& parent, std::string line, std::string caption,
                                           std::string name);
    // A white modal panel, hidden until an action shows it.
    static Platform::ScreenObject& AddModalPanel(Platform::ScreenObject& root, std::string name);
    // A panel's "Botones" row, kept at the bottom of the panel so its buttons stay in view
    // however tall the panel's content.
    static Platform::ScreenObject& AddPanelButtons(Platform::ScreenObject& panel);
    // A text field named name; typing stops at limit characters (the stored columns hold 140).
    static constexpr int TextLimit = 140;
    static Platform::InputField& AddInputField(Platform::ScreenObject& parent, std::string name, int limit = TextLimit);
    // The 24 px square "statusIndicator", red until the link reports a connection.
    static Platform::Image& AddStatusIndicator(Platform::ScreenObject& parent);

    // A scrolling container: name holds a "scrollContent" whose first child "itemToClone" is the
    // row template built by buildRow. A selectable list carries its ToggleGroupCustom itself.
    struct ScrollList {
        Platform::ScreenObject& object;
        Platform::ScreenObject& content;
        Platform::RectBox& contentBox;
        Platform::ScreenObject& itemTemplate;
        Platform::ToggleGroupCustom* group;
    };
    static ScrollList AddScrollList(Platform::ScreenObject& parent, std::string name, float height,
                                    Platform::ScreenObject::Builder buildRow, bool selectable);
    // Gives list its rows' container, selection group and row template.
    static void WireList(ListItemsBase& list, const ScrollList& scroll, Platform::ToggleGroupCustom& group);
    // The row template of the records lists: a selectable row with its name label.
    static void BuildNameRow(Platform::ScreenObject& row);

    // The records browser's "lista": a selectable list of name rows filled by a List from the
    // screen's database.
    template <class List>
    static List& AddRecordList(Platform::ScreenObject& root, DatabaseComponent& database) {
        const ScrollList scroll = AddScrollList(root, "lista", ListHeight, BuildNameRow, true);
        auto& list = scroll.object.AddComponent<List>();
        list.dbManager = database;
        WireList(list, scroll, *scroll.group);
        return list;
    }
    // The "footer" row under a records list; each action in it with a FooterActions is enabled
    // by the selection count.
    static Platform::ScreenObject& AddFooter(Platform::ScreenObject& root, LIDataBase& list);

    // The hidden form panel name with its Form on the list's selection and its "Titulo".
    template <class Form>
    static Form& AddFormPanel(Platform::ScreenObject& root, std::string name, std::string title,
                              DatabaseComponent& database, Platform::ToggleGroupCustom& group) {
        Platform::ScreenObject& panel = AddModalPanel(root, std::move(name));
        auto& form = panel.AddComponent<Form>();
        form.dbManager = database;
        form.toggleGroup = group;
        AddLabel(panel, "Titulo", std::move(title));
        return form;
    }
    // The form's "Botones" row (save new, save changes, cancel), and the footer actions that open
    // the form: nuevo on a cleared form (clear empties it), editar on the selected row.
    static void AddFormButtons(FormBase& form, Platform::Button& nuevo, Platform::Button& editar,
                               std::function<void()> clear);

    // The hidden "panelEliminar": the warning with the selected row's name, and the confirm and
    // cancel buttons; opener shows it.
    template <class Delete>
    static Delete& AddDeletePanel(Platform::ScreenObject& root, DatabaseComponent& database,
                                  Platform::ToggleGroupCustom& group, std::string warning, Platform::Button& opener) {
        Platform::ScreenObject& panel = AddModalPanel(root, "panelEliminar");
        Platform::Label& label = AddLabel(panel, "msjAdvertencia", std::move(warning));
        auto& deleter = panel.AddComponent<Delete>();
        WireDeletePanel(deleter, database, group, label, opener);
        return deleter;
    }

private:
    static void WireDeletePanel(DeleteBase& deleter, DatabaseComponent& database,
                                Platform::ToggleGroupCustom& group, Platform::Label& warning,
                                Platform::Button& opener);
};

}  // namespace Quenda::App
