#include "app/screens/ListasScreen.h"

#include <string>

#include "browser/BasicItemToggle.h"
#include "browser/DeleteLista.h"
#include "browser/FooterActions.h"
#include "browser/FormLista.h"
#include "browser/LIDBListas.h"
#include "export/FAExportExcelUsuarios.h"
#include "platform/controls/Button.h"
#include "platform/controls/InputField.h"
#include "platform/controls/Label.h"
#include "platform/controls/RectBox.h"
#include "platform/controls/ScrollView.h"
#include "platform/controls/ToggleCustom.h"
#include "platform/controls/ToggleGroupCustom.h"
#include "platform/db/DatabaseComponent.h"
#include "shell/UIUtility.h"

namespace Quenda::App {

using namespace Platform;

namespace {

Label& AddLabel(ScreenObject& parent, std::string name, std::string text) {
    auto& label = parent.AddChild(std::move(name)).AddComponent<Label>();
    label.text = std::move(text);
    return label;
}

Button& AddButton(ScreenObject& parent, std::string name, std::string caption) {
    ScreenObject& object = parent.AddChild(std::move(name));
    object.AddComponent<Label>().text = std::move(caption);
    return object.AddComponent<Button>();
}

// A footer button enabled while exactly one row is selected; it starts disabled.
Button& AddFooterButton(ScreenObject& footer, std::string name, std::string caption) {
    Button& button = AddButton(footer, std::move(name), std::move(caption));
    button.interactable = false;
    button.gameObject().AddComponent<FooterActions>();
    return button;
}

ScreenObject& AddModalPanel(ScreenObject& root, std::string name) {
    ScreenObject& panel = root.AddChild(std::move(name));
    auto& box = panel.AddComponent<RectBox>();
    box.modal = true;
    box.padding = 16.0f;
    box.background = Color::White();
    panel.SetActive(false);
    return panel;
}

ScreenObject& AddRow(ScreenObject& parent, std::string name) {
    ScreenObject& row = parent.AddChild(std::move(name));
    row.AddComponent<RectBox>().direction = RectBox::Direction::Horizontal;
    return row;
}

void BuildNameRow(ScreenObject& row) {
    row.AddComponent<RectBox>().height = 40.0f;
    row.AddComponent<ToggleCustom>();
    auto& item = row.AddComponent<BasicItemToggle>();
    item.label = row.AddChild("label").AddComponent<Label>();
}

}  // namespace

void BuildListasScreen(ScreenObject& root) {
    root.AddComponent<RectBox>().padding = 16.0f;
    auto& utility = root.AddComponent<UIUtility>();
    auto& database = root.AddComponent<DatabaseComponent>();

    AddLabel(root, "Titulo", "Listas").fontSize = 28.0f;

    ScreenObject& listObject = root.AddChild("lista");
    auto& listBox = listObject.AddComponent<RectBox>();
    listBox.scroll = true;
    listBox.height = 420.0f;
    auto& group = listObject.AddComponent<ToggleGroupCustom>();
    ScreenObject& content = listObject.AddChild("scrollContent");
    auto& contentBox = content.AddComponent<RectBox>();
    listObject.AddComponent<ScrollView>().content = &content;
    ScreenObject& rowTemplate = content.AddChild("itemToClone", BuildNameRow);
    auto& list = listObject.AddComponent<LIDBListas>();
    list.dbManager = database;
    list.scrollContent = contentBox;
    list.toggleGroup = group;
    list.itemToClone = rowTemplate.GetComponent<BasicItemToggle>();

    // The footer row: each action with a FooterActions is enabled by the selection count.
    // Further actions (the roster export) are added to this container.
    ScreenObject& footer = AddRow(root, "footer");
    list.footerContent = footer;
    AddFooterButton(footer, "btnOpen", "Abrir").onClick.Add([&list] { list.Open("Usuarios"); });
    Button& nuevo = AddButton(footer, "btnNuevo", "Nueva");
    Button& editar = AddFooterButton(footer, "btnLoad", "Editar");
    Button& eliminar = AddFooterButton(footer, "btnEliminar", "Eliminar");
    // The roster of the selected list goes to a workbook in the cache folder and the share sheet.
    Button& exportar = AddButton(footer, "btnExportar", "Usuarios");
    exportar.interactable = false;
    auto& exportUsuarios = exportar.gameObject().AddComponent<FAExportExcelUsuarios>();
    exportar.onClick.Add([&exportUsuarios] { exportUsuarios.ShareToExcel("Usuarios"); });

    AddButton(root, "btnBack", "Volver").onClick.Add([&utility] { utility.Back(); });
    utility.onBack.Add([&utility] { utility.LoadScene("Inicio"); });

    ScreenObject& formPanel = AddModalPanel(root, "formLista");
    auto& form = formPanel.AddComponent<FormLista>();
    form.dbManager = database;
    form.toggleGroup = group;
    AddLabel(formPanel, "Titulo", "Lista");
    AddLabel(formPanel, "TextoNombre", "Nombre:");
    auto& inputNombre = formPanel.AddChild("inputNombre").AddComponent<InputField>();
    inputNombre.placeholder = "Nombre de la lista";
    form.inputNombre = inputNombre;
    ScreenObject& formButtons = AddRow(formPanel, "Botones");
    Button& saveNew = AddButton(formButtons, "btnSaveNew", "Guardar");
    saveNew.onClick.Add([&form] { form.SaveNew(); });
    Button& saveEdit = AddButton(formButtons, "btnSaveEdit", "Guardar cambios");
    saveEdit.onClick.Add([&form] { form.SaveEdit(); });
    AddButton(formButtons, "btnCancelar", "Cancelar").onClick.Add([&formPanel] { formPanel.SetActive(false); });

    nuevo.onClick.Add([&formPanel, &inputNombre, &saveNew, &saveEdit] {
        inputNombre.SetText("");
        saveNew.gameObject().SetActive(true);
        saveEdit.gameObject().SetActive(false);
        formPanel.SetActive(true);
    });
    editar.onClick.Add([&formPanel, &form, &saveNew, &saveEdit] {
        form.Load();
        saveNew.gameObject().SetActive(false);
        saveEdit.gameObject().SetActive(true);
        formPanel.SetActive(true);
    });

    ScreenObject& deletePanel = AddModalPanel(root, "panelEliminar");
    Label& warning = AddLabel(deletePanel, "msjAdvertencia",
                              "¿Eliminar la lista «%name%»? Se borrarán también sus deportistas y todos sus saltos.");
    auto& deleter = deletePanel.AddComponent<DeleteLista>();
    deleter.dbManager = database;
    deleter.toggleGroup = group;
    deleter.msjAdvertencia = warning;
    ScreenObject& deleteButtons = AddRow(deletePanel, "Botones");
    AddButton(deleteButtons, "btnDelete", "Eliminar").onClick.Add([&deleter] { deleter.Delete(); });
    AddButton(deleteButtons, "btnCancelar", "Cancelar").onClick.Add([&deletePanel] { deletePanel.SetActive(false); });
    eliminar.onClick.Add([&deletePanel] { deletePanel.SetActive(true); });
}

}  // namespace Quenda::App
