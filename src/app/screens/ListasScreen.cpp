// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/screens/ListasScreen.h"

#include <cstdint>
#include <limits>

#include "app/screens/ExportPanelLayout.h"
#include "app/screens/ScreenKit.h"
#include "browser/DeleteLista.h"
#include "browser/FormLista.h"
#include "browser/LIDBListas.h"
#include "lists/TituloLista.h"
#include "export/FAExportCsv.h"
#include "export/FAExportExcelUsuarios.h"
#include "platform/controls/InputField.h"

namespace Quenda::App {

using namespace Platform;

// Assembles the screen for groups of athletes: a record list, a footer of actions on it, and the
// form and delete panels. The list's toggle group is the shared state, since the form and the
// delete panel both receive it. The list therefore comes first, then the footer, whose buttons are
// handed to the panels built last. The click handlers capture components by reference, so they
// rely on those components living as long as the buttons.
void BuildListasScreen(ScreenObject& root) {
    root.AddComponent<RectBox>().padding = ScreenKit::ScreenPadding;
    auto& utility = root.AddComponent<UIUtility>();
    auto& database = root.AddComponent<DatabaseComponent>();

    auto& titulo = root.AddComponent<TituloLista>();
    titulo.dbManager = database;
    titulo.titulo = ScreenKit::AddTitle(root, "Listas");
    titulo.prefix = "Listas";
    titulo.separator = " — en uso: ";

    // Several groups can be chosen for one roster workbook (Ctrl or Shift with the press).
    auto& list = ScreenKit::AddRecordList<LIDBListas>(root, database);
    list.multiSelect = true;
    // The form and the delete panel take this same group, so both work on the selection made in
    // the list.
    ToggleGroupCustom& group = *list.toggleGroup;

    // Further actions (the roster export) are added to the footer.
    ScreenObject& footer = ScreenKit::AddFooter(root, list);
    Button& abrir = ScreenKit::AddFooterButton(footer, "btnOpen", "Abrir");
    abrir.onClick.Add([&list] { list.Open("Usuarios"); });
    // The list also gets the button itself, besides the click handler that calls its Open.
    list.openButton = abrir;
    Button& nuevo = ScreenKit::AddButton(footer, "btnNuevo", "Nueva");
    Button& editar = ScreenKit::AddFooterButton(footer, "btnLoad", "Editar");
    Button& eliminar = ScreenKit::AddFooterButton(footer, "btnEliminar", "Eliminar");
    // The roster of the selected list goes to a workbook in the cache folder and the share sheet.
    Button& exportar = ScreenKit::AddButton(footer, "btnExportar", "Exportar deportistas");
    // Starts disabled, as nothing is selected when the screen is built.
    exportar.interactable = false;
    auto& exportUsuarios = exportar.gameObject().AddComponent<FAExportExcelUsuarios>();
    // The largest 32-bit value, 2147483647, so in practice the number of selected groups sets no
    // limit here.
    exportUsuarios.numberMaxToBeAvailable = std::numeric_limits<std::int32_t>::max();
    exportar.onClick.Add([&exportUsuarios] { exportUsuarios.ShareToExcel("Usuarios"); });
    // Every jump of the selected groups as CSV for analysis tools.
    Button& exportarCsv = ScreenKit::AddButton(footer, "btnExportarCsv", "Exportar saltos CSV");
    exportarCsv.interactable = false;
    auto& csvSaltos = exportarCsv.gameObject().AddComponent<FAExportCsv>();
    // Makes the export read the selection as groups; the runs screen uses the same component
    // without setting this.
    csvSaltos.seleccion = FAExportCsv::Seleccion::Listas;
    csvSaltos.numberMaxToBeAvailable = 1000000;
    exportarCsv.onClick.Add([&csvSaltos] { csvSaltos.ShareToCsv("SaltosGrupo"); });
    AddExportPanel(root);

    ScreenKit::AddBackButton(root, utility, "Inicio");

    auto& form = ScreenKit::AddFormPanel<FormLista>(root, "formLista", "Lista", database, group);
    ScreenObject& formPanel = form.gameObject();
    ScreenKit::AddLabel(formPanel, "TextoNombre", "Nombre:");
    auto& inputNombre = ScreenKit::AddInputField(formPanel, "inputNombre");
    inputNombre.placeholder = "Nombre de la lista";
    form.inputNombre = inputNombre;
    // The callback empties the name field; it is passed in because the shared form helper knows
    // nothing of this form's own inputs.
    ScreenKit::AddFormButtons(form, nuevo, editar, [&inputNombre] { inputNombre.SetText(""); });

    ScreenKit::AddDeletePanel<DeleteLista>(
        root, database, group,
        "¿Eliminar la lista «%name%»? Se borrarán también sus deportistas y todos sus saltos.", eliminar);
}

}  // namespace Quenda::App
