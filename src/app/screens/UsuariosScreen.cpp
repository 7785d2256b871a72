#include "app/screens/UsuariosScreen.h"

#include <string>
#include <vector>

#include "browser/BasicItemToggle.h"
#include "browser/DeleteUsuario.h"
#include "browser/FooterActions.h"
#include "browser/FormUsuario.h"
#include "browser/LIDBUsuarios.h"
#include "platform/controls/Button.h"
#include "platform/controls/Dropdown.h"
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

namespace {

InputField& AddField(ScreenObject& parent, std::string name, std::string caption,
                     InputField::ContentType type = InputField::ContentType::Standard) {
    ScreenObject& row = AddRow(parent, name + "Fila");
    AddLabel(row, "Texto", std::move(caption));
    auto& input = row.AddChild(std::move(name)).AddComponent<InputField>();
    input.contentType = type;
    return input;
}

}  // namespace

void BuildUsuariosScreen(ScreenObject& root) {
    root.AddComponent<RectBox>().padding = 16.0f;
    auto& utility = root.AddComponent<UIUtility>();
    auto& database = root.AddComponent<DatabaseComponent>();

    AddLabel(root, "Titulo", "Deportistas").fontSize = 28.0f;

    ScreenObject& listObject = root.AddChild("lista");
    auto& listBox = listObject.AddComponent<RectBox>();
    listBox.scroll = true;
    listBox.height = 420.0f;
    auto& group = listObject.AddComponent<ToggleGroupCustom>();
    ScreenObject& content = listObject.AddChild("scrollContent");
    auto& contentBox = content.AddComponent<RectBox>();
    listObject.AddComponent<ScrollView>().content = &content;
    ScreenObject& rowTemplate = content.AddChild("itemToClone", BuildNameRow);
    auto& list = listObject.AddComponent<LIDBUsuarios>();
    list.dbManager = database;
    list.scrollContent = contentBox;
    list.toggleGroup = group;
    list.itemToClone = rowTemplate.GetComponent<BasicItemToggle>();

    // The footer row: each action with a FooterActions is enabled by the selection count.
    ScreenObject& footer = AddRow(root, "footer");
    list.footerContent = footer;
    AddFooterButton(footer, "btnOpen", "Calendario").onClick.Add([&list] { list.Open("Calendario"); });
    AddFooterButton(footer, "btnOpenEntrenamientos", "Entrenamientos").onClick.Add([&list] {
        list.Open("Entrenamientos");
    });
    AddFooterButton(footer, "btnOpenEstadisticas", "Estadísticas").onClick.Add([&list] {
        list.Open("Estadisticas");
    });
    Button& nuevo = AddButton(footer, "btnNuevo", "Nuevo");
    Button& editar = AddFooterButton(footer, "btnLoad", "Editar");
    Button& eliminar = AddFooterButton(footer, "btnEliminar", "Eliminar");

    AddButton(root, "btnBack", "Volver").onClick.Add([&utility] { utility.Back(); });
    utility.onBack.Add([&utility] { utility.LoadScene("Listas"); });

    ScreenObject& formPanel = AddModalPanel(root, "formUsuario");
    auto& form = formPanel.AddComponent<FormUsuario>();
    form.dbManager = database;
    form.toggleGroup = group;
    AddLabel(formPanel, "Titulo", "Deportista");
    form.Nombre = AddField(formPanel, "Nombre", "Nombre:");
    form.Apellido = AddField(formPanel, "Apellido", "Apellido:");
    ScreenObject& sexoRow = AddRow(formPanel, "SexoFila");
    AddLabel(sexoRow, "Texto", "Sexo:");
    auto& sexo = sexoRow.AddChild("Sexo").AddComponent<Dropdown>();
    sexo.AddOptions(std::vector<std::string>{"-", "Masculino", "Femenino"});
    form.Sexo = sexo;
    ScreenObject& fechaRow = AddRow(formPanel, "FechaNac");
    AddLabel(fechaRow, "Texto", "Fecha de nacimiento (día/mes/año):");
    auto dateField = [&fechaRow](const char* name, const char* placeholder) -> InputField& {
        auto& input = fechaRow.AddChild(name).AddComponent<InputField>();
        input.contentType = InputField::ContentType::IntegerNumber;
        input.placeholder = placeholder;
        return input;
    };
    form.Dia = dateField("Dia", "dd");
    form.Mes = dateField("Mes", "mm");
    form.Anio = dateField("Anio", "aaaa");
    form.Altura = AddField(formPanel, "Altura", "Altura (cm):", InputField::ContentType::IntegerNumber);
    form.Peso = AddField(formPanel, "Peso", "Peso (kg):", InputField::ContentType::DecimalNumber);
    form.Equipo = AddField(formPanel, "Equipo", "Equipo:");
    form.Observacion = AddField(formPanel, "Observacion", "Observación:");
    ScreenObject& formButtons = AddRow(formPanel, "Botones");
    Button& saveNew = AddButton(formButtons, "btnSaveNew", "Guardar");
    saveNew.onClick.Add([&form] { form.SaveNew(); });
    Button& saveEdit = AddButton(formButtons, "btnSaveEdit", "Guardar cambios");
    saveEdit.onClick.Add([&form] { form.SaveEdit(); });
    AddButton(formButtons, "btnCancelar", "Cancelar").onClick.Add([&formPanel] { formPanel.SetActive(false); });

    nuevo.onClick.Add([&formPanel, &form, &saveNew, &saveEdit] {
        for (const auto& field : {form.Nombre, form.Apellido, form.Dia, form.Mes, form.Anio, form.Altura, form.Peso,
                                  form.Equipo, form.Observacion}) {
            if (field) field->SetText("");
        }
        form.Sexo->SetValue(0);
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
                              "¿Eliminar a %name%? Se borrarán también todos sus saltos.");
    auto& deleter = deletePanel.AddComponent<DeleteUsuario>();
    deleter.dbManager = database;
    deleter.toggleGroup = group;
    deleter.msjAdvertencia = warning;
    ScreenObject& deleteButtons = AddRow(deletePanel, "Botones");
    AddButton(deleteButtons, "btnDelete", "Eliminar").onClick.Add([&deleter] { deleter.Delete(); });
    AddButton(deleteButtons, "btnCancelar", "Cancelar").onClick.Add([&deletePanel] { deletePanel.SetActive(false); });
    eliminar.onClick.Add([&deletePanel] { deletePanel.SetActive(true); });
}

}  // namespace Quenda::App
