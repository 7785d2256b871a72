// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/screens/ScreenKit.h"

#include "lists/BasicItemToggle.h"
#include "lists/FooterActions.h"
#include "platform/controls/ScrollView.h"
#include "platform/controls/ToggleCustom.h"

namespace Quenda::App {

using namespace Platform;

// Builds the shared parts of a screen, from a single label up to whole panels with working
// buttons. The small helpers add a named child, attach its components and return the part a caller
// has to wire; the larger ones are composed of them, so AddDropdown goes through AddLine, AddRow
// and AddLabel. Click handlers capture references to panels, forms and buttons, which must live as
// long as the handlers can run. Some steps look up what an earlier one added, by component type or
// by child name, so the order of calls and names such as "Texto" matter.
Label& ScreenKit::AddLabel(ScreenObject& parent, std::string name, std::string text, Color color) {
    auto& label = parent.AddChild(std::move(name)).AddComponent<Label>();
    label.text = std::move(text);
    label.color = color;
    return label;
}

// The lookup sees only components already on root: a DatabaseComponent added after the title gets
// no status label from here.
Label& ScreenKit::AddTitle(ScreenObject& root, std::string text) {
    Label& title = AddLabel(root, "Titulo", std::move(text));
    title.fontSize = TitleFontSize;
    // A screen that uses the database says under its title what is wrong with the file.
    if (auto* database = root.GetComponent<DatabaseComponent>()) {
        Label& status = AddLabel(root, "estadoBaseDatos", "", DatabaseStatusColor);
        status.gameObject().SetActive(false);
        database->statusLabel = status;
    }
    return title;
}

// Caption and Button share one object, so a caller can change the caption later through the
// button's gameObject() and its Label, as AddChartValueSwitch does.
Button& ScreenKit::AddButton(ScreenObject& parent, std::string name, std::string caption, Color color) {
    ScreenObject& object = parent.AddChild(std::move(name));
    auto& label = object.AddComponent<Label>();
    label.text = std::move(caption);
    label.color = color;
    return object.AddComponent<Button>();
}

Button& ScreenKit::AddFooterButton(ScreenObject& footer, std::string name, std::string caption) {
    Button& button = AddButton(footer, std::move(name), std::move(caption));
    button.interactable = false;
    button.gameObject().AddComponent<FooterActions>();
    return button;
}

// The click does not load the screen itself: it calls Back(), and the loading hangs on onBack.
// Each call adds another onBack listener, so use it once per UIUtility.
Button& ScreenKit::AddBackButton(ScreenObject& parent, UIUtility& utility, std::string previousScreen) {
    Button& back = AddButton(parent, "btnBack", "Volver");
    back.onClick.Add([&utility] { utility.Back(); });
    utility.onBack.Add([&utility, previousScreen = std::move(previousScreen)] { utility.LoadScene(previousScreen); });
    return back;
}

ScreenObject& ScreenKit::AddRow(ScreenObject& parent, std::string name, float spacing) {
    ScreenObject& row = parent.AddChild(std::move(name));
    auto& box = row.AddComponent<RectBox>();
    box.direction = RectBox::Direction::Horizontal;
    box.spacing = spacing;
    return row;
}

ScreenObject& ScreenKit::AddLine(ScreenObject& parent, std::string name, std::string caption) {
    ScreenObject& line = AddRow(parent, std::move(name));
    AddLabel(line, "Texto", std::move(caption));
    return line;
}

// Does nothing when the line has no direct "Texto" to find. An existing RectBox on the caption is
// reused, so a second call changes the width instead of adding a second box.
void ScreenKit::SetCaptionWidth(ScreenObject& line, float width) {
    ScreenObject* caption = line.Find("Texto");
    if (caption == nullptr) return;
    auto* box = caption->GetComponent<RectBox>();
    (box != nullptr ? *box : caption->AddComponent<RectBox>()).width = width;
}

Dropdown& ScreenKit::AddDropdown(ScreenObject& parent, std::string line, std::string caption, std::string name) {
    return AddLine(parent, std::move(line), std::move(caption)).AddChild(std::move(name)).AddComponent<Dropdown>();
}

ScreenObject& ScreenKit::AddModalPanel(ScreenObject& root, std::string name) {
    ScreenObject& panel = root.AddChild(std::move(name));
    auto& box = panel.AddComponent<RectBox>();
    box.modal = true;
    box.padding = ScreenPadding;
    box.background = Color::White();
    panel.SetActive(false);
    return panel;
}

ScreenObject& ScreenKit::AddPanelButtons(ScreenObject& panel) {
    ScreenObject& buttons = AddRow(panel, "Botones");
    // AddRow has just given the row its RectBox, so the pointer needs no check.
    buttons.GetComponent<RectBox>()->footer = true;
    return buttons;
}

InputField& ScreenKit::AddInputField(ScreenObject& parent, std::string name, int limit) {
    auto& field = parent.AddChild(std::move(name)).AddComponent<InputField>();
    field.characterLimit = limit;
    return field;
}

Image& ScreenKit::AddStatusIndicator(ScreenObject& parent) {
    ScreenObject& indicator = parent.AddChild("statusIndicator");
    auto& box = indicator.AddComponent<RectBox>();
    box.width = 24.0f;
    box.height = 24.0f;
    auto& image = indicator.AddComponent<Image>();
    image.color = {1.0f, 0.0f, 0.0f, 1.0f};
    return image;
}

// Two nested boxes do the work: the outer one has the fixed height and scrolls, the inner
// "scrollContent" holds the rows and starts with the template. With selectable false the returned
// group is null and the caller supplies one of its own.
ScreenKit::ScrollList ScreenKit::AddScrollList(ScreenObject& parent, std::string name, float height,
                                               ScreenObject::Builder buildRow, bool selectable) {
    ScreenObject& object = parent.AddChild(std::move(name));
    auto& box = object.AddComponent<RectBox>();
    box.scroll = true;
    box.height = height;
    ToggleGroupCustom* group = selectable ? &object.AddComponent<ToggleGroupCustom>() : nullptr;
    ScreenObject& content = object.AddChild("scrollContent");
    auto& contentBox = content.AddComponent<RectBox>();
    object.AddComponent<ScrollView>().content = &content;
    ScreenObject& itemTemplate = content.AddChild("itemToClone", std::move(buildRow));
    // Filled by position, so the order must follow the fields of ScrollList. Apart from the group
    // pointer these are references; the objects belong to the screen.
    return {object, content, contentBox, itemTemplate, group};
}

void ScreenKit::WireList(ListItemsBase& list, const ScrollList& scroll, ToggleGroupCustom& group) {
    list.scrollContent = scroll.contentBox;
    list.toggleGroup = group;
    // Taken from the template row, so the row builder has to add a BasicItemToggle, as
    // BuildNameRow does.
    list.itemToClone = scroll.itemTemplate.GetComponent<BasicItemToggle>();
}

void ScreenKit::BuildNameRow(ScreenObject& row) {
    row.AddComponent<RectBox>().height = 40.0f;
    row.AddComponent<ToggleCustom>();
    auto& item = row.AddComponent<BasicItemToggle>();
    item.label = row.AddChild("label").AddComponent<Label>();
}

ScreenObject& ScreenKit::AddFooter(ScreenObject& root, LIDataBase& list) {
    ScreenObject& footer = AddRow(root, "footer");
    list.footerContent = footer;
    return footer;
}

// Both save buttons share one row, and the action that opens the panel decides which of them
// shows. nuevo leaves only "Guardar" and editar only "Guardar cambios", so a new record and a
// changed one each reach their own save method. Cancel just hides the panel; what was typed stays
// until the next opening clears or loads the fields.
void ScreenKit::AddFormButtons(FormBase& form, Button& nuevo, Button& editar, std::function<void()> clear) {
    ScreenObject& panel = form.gameObject();
    ScreenObject& buttons = AddPanelButtons(panel);
    Button& saveNew = AddButton(buttons, "btnSaveNew", "Guardar");
    saveNew.onClick.Add([&form] { form.SaveNew(); });
    Button& saveEdit = AddButton(buttons, "btnSaveEdit", "Guardar cambios");
    saveEdit.onClick.Add([&form] { form.SaveEdit(); });
    AddButton(buttons, "btnCancelar", "Cancelar").onClick.Add([&panel] { panel.SetActive(false); });

    // The fields are emptied and the buttons switched before the panel shows, so it never opens
    // with the previous contents. clear must hold a callable, since calling an empty std::function
    // throws.
    nuevo.onClick.Add([&panel, &saveNew, &saveEdit, clear = std::move(clear)] {
        clear();
        saveNew.gameObject().SetActive(true);
        saveEdit.gameObject().SetActive(false);
        panel.SetActive(true);
    });
    editar.onClick.Add([&panel, &form, &saveNew, &saveEdit] {
        form.Load();
        saveNew.gameObject().SetActive(false);
        saveEdit.gameObject().SetActive(true);
        panel.SetActive(true);
    });
}

// The part of AddDeletePanel that does not depend on the concrete type, kept out of the template.
// The deleter must already sit on the modal panel, because its gameObject() is what opener shows,
// cancel hides and the button row is added to.
void ScreenKit::WireDeletePanel(DeleteBase& deleter, DatabaseComponent& database, ToggleGroupCustom& group,
                                Label& warning, Button& opener) {
    deleter.dbManager = database;
    deleter.toggleGroup = group;
    deleter.msjAdvertencia = warning;
    ScreenObject& panel = deleter.gameObject();
    ScreenObject& buttons = AddPanelButtons(panel);
    AddButton(buttons, "btnDelete", "Eliminar").onClick.Add([&deleter] { deleter.Delete(); });
    AddButton(buttons, "btnCancelar", "Cancelar").onClick.Add([&panel] { panel.SetActive(false); });
    opener.onClick.Add([&panel] { panel.SetActive(true); });
}

}  // namespace Quenda::App
