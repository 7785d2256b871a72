// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/screens/UsuariosScreen.h"

#include <string>
#include <vector>

#include "app/screens/ScreenKit.h"
#include "browser/DeleteUsuario.h"
#include "browser/FormUsuario.h"
#include "browser/LIDBUsuarios.h"
#include "lists/TituloLista.h"
#include "platform/controls/InputField.h"

namespace Quenda::App {

using namespace Platform;

namespace {

// The row takes the field's name plus "Fila", so "Nombre" gives a row "NombreFila" holding an
// input "Nombre". The name must still be intact when the row is made, which is why it is moved
// only into the input afterwards.
InputField& AddField(ScreenObject& parent, std::string name, std::string caption,
                     InputField::ContentType type = InputField::ContentType::Standard) {
    ScreenObject& row = ScreenKit::AddLine(parent, name + "Fila", std::move(caption));
    auto& input = ScreenKit::AddInputField(row, std::move(name));
    input.contentType = type;
    return input;
}

// A problem beside a field, in a colour that reads as one on the white panel.
constexpr Color ProblemColor{0.75f, 0.0f, 0.0f, 1.0f};

}  // namespace

// Order matters here: the database component comes first because the title, list, form and delete
// panel all receive it, and the footer buttons must exist before the form and the delete panel are
// given them.
void BuildUsuariosScreen(ScreenObject& root) {
    root.AddComponent<RectBox>().padding = ScreenKit::ScreenPadding;
    auto& utility = root.AddComponent<UIUtility>();
    auto& database = root.AddComponent<DatabaseComponent>();

    auto& titulo = root.AddComponent<TituloLista>();
    titulo.dbManager = database;
    titulo.titulo = ScreenKit::AddTitle(root, "Deportistas");
    titulo.prefix = "Deportistas";

    auto& list = ScreenKit::AddRecordList<LIDBUsuarios>(root, database);
    // The form and the delete panel receive this same group, so both act on the row selected in
    // the list.
    ToggleGroupCustom& group = *list.toggleGroup;

    ScreenObject& footer = ScreenKit::AddFooter(root, list);
    Button& abrir = ScreenKit::AddFooterButton(footer, "btnOpen", "Calendario");
    // Capturing list by reference binds to the component itself, not to this function's local
    // name, so the handler stays valid after the function returns for as long as the component
    // lives.
    abrir.onClick.Add([&list] { list.Open("Calendario"); });
    list.openButton = abrir;
    ScreenKit::AddFooterButton(footer, "btnOpenEntrenamientos", "Entrenamientos").onClick.Add([&list] {
        list.Open("Entrenamientos");
    });
    ScreenKit::AddFooterButton(footer, "btnOpenEstadisticas", "Estadísticas").onClick.Add([&list] {
        // Open takes the screen's key, written without the accent that the caption carries.
        list.Open("Estadisticas");
    });
    // These three buttons get no click handler here; they are handed to AddFormButtons and
    // AddDeletePanel below.
    Button& nuevo = ScreenKit::AddButton(footer, "btnNuevo", "Nuevo");
    Button& editar = ScreenKit::AddFooterButton(footer, "btnLoad", "Editar");
    Button& eliminar = ScreenKit::AddFooterButton(footer, "btnEliminar", "Eliminar");

    ScreenKit::AddBackButton(root, utility, "Listas");

    auto& form = ScreenKit::AddFormPanel<FormUsuario>(root, "formUsuario", "Deportista", database, group);
    ScreenObject& formPanel = form.gameObject();
    form.Nombre = AddField(formPanel, "Nombre", "Nombre:");
    form.Apellido = AddField(formPanel, "Apellido", "Apellido:");
    auto& sexo = ScreenKit::AddDropdown(formPanel, "SexoFila", "Sexo:", "Sexo");
    // The order fixes the indexes: "-" is 0, and the form's reset selects it with SetValue(0).
    sexo.AddOptions(std::vector<std::string>{"-", "Masculino", "Femenino"});
    form.Sexo = sexo;
    ScreenObject& fechaRow = ScreenKit::AddLine(formPanel, "FechaNac", "Fecha de nacimiento (día/mes/año):");
    // The caption whole; the three short fields share the rest.
    ScreenKit::SetCaptionWidth(fechaRow, 352.0f);
    // The explicit reference return type is needed: without it the lambda would return the input
    // by value, and the form would not be tied to the field on the screen.
    auto dateField = [&fechaRow](const char* name, const char* placeholder) -> InputField& {
        auto& input = ScreenKit::AddInputField(fechaRow, name, 4);
        input.contentType = InputField::ContentType::IntegerNumber;
        input.placeholder = placeholder;
        return input;
    };
    form.Dia = dateField("Dia", "dd");
    form.Mes = dateField("Mes", "mm");
    form.Anio = dateField("Anio", "aaaa");
    form.Altura = AddField(formPanel, "Altura", "Altura (cm):", InputField::ContentType::IntegerNumber);
    // The label goes into the field's own row, reached through the input's parent, so form.Altura
    // must be assigned first. It starts empty. The weight label can reuse the name "problema"
    // because it sits in another row.
    form.AlturaProblema = ScreenKit::AddLabel(*form.Altura->gameObject().parent(), "problema", "", ProblemColor);
    form.Peso = AddField(formPanel, "Peso", "Peso (kg):", InputField::ContentType::DecimalNumber);
    form.PesoProblema = ScreenKit::AddLabel(*form.Peso->gameObject().parent(), "problema", "", ProblemColor);
    form.Equipo = AddField(formPanel, "Equipo", "Equipo:");
    form.Observacion = AddField(formPanel, "Observacion", "Observación:");
    // Empties the whole form: texts, sex and any problem messages left from earlier input. A field
    // added to the form must join this list too, or its old text would survive the reset.
    ScreenKit::AddFormButtons(form, nuevo, editar, [&form] {
        for (const auto& field : {form.Nombre, form.Apellido, form.Dia, form.Mes, form.Anio, form.Altura, form.Peso,
                                  form.Equipo, form.Observacion}) {
            if (field) field->SetText("");
        }
        form.Sexo->SetValue(0);
        form.ClearProblems();
    });

    // "%name%" stays in the text on purpose, since DeleteBase fills it at each showing. The
    // promise about the jumps is kept by DeleteUsuario::Delete, so the two must change together.
    ScreenKit::AddDeletePanel<DeleteUsuario>(root, database, group,
                                             "¿Eliminar a %name%? Se borrarán también todos sus saltos.", eliminar);
}

}  // namespace Quenda::App
