// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/screens/EntrenamientosScreen.h"

#include <cstdint>
#include <limits>
#include <string>

#include "app/screens/ExportPanelLayout.h"
#include "app/screens/ScreenKit.h"
#include "browser/DeleteEntrenamiento.h"
#include "lists/EntrenamientoItemTemplate.h"
#include "browser/LIDBEntrenamientos.h"
#include "lists/LIEntrenamientos.h"
#include "lists/TituloSeleccion.h"
#include "export/FAExportCsv.h"
#include "export/FAExportExcelEntrenamiento.h"

namespace Quenda::App {

using namespace Platform;

void BuildEntrenamientosScreen(ScreenObject& root) {
    root.AddComponent<RectBox>().padding = ScreenKit::ScreenPadding;
    auto& utility = root.AddComponent<UIUtility>();
    auto& database = root.AddComponent<DatabaseComponent>();

    auto& titulo = root.AddComponent<TituloSeleccion>();
    titulo.titulo = ScreenKit::AddTitle(root, "Entrenamientos");
    titulo.mostrando = ScreenKit::AddLabel(root, "textMostrando", "");

    // Several runs can be chosen for one workbook (Ctrl or Shift with the press).
    auto& list = ScreenKit::AddRecordList<LIDBEntrenamientos>(root, database);
    list.multiSelect = true;

    // Further actions (the workbook export) are added to the footer.
    ScreenObject& footer = ScreenKit::AddFooter(root, list);
    Button& abrir = ScreenKit::AddFooterButton(footer, "btnOpen", "Ver saltos");
    list.openButton = abrir;
    Button& eliminar = ScreenKit::AddFooterButton(footer, "btnEliminar", "Eliminar");
    // The selected run goes to a workbook in the cache folder and the share sheet.
    Button& exportar = ScreenKit::AddButton(footer, "btnExportar", "Exportar saltos");
    exportar.interactable = false;
    auto& exportSaltos = exportar.gameObject().AddComponent<FAExportExcelEntrenamiento>();
    exportSaltos.numberMaxToBeAvailable = std::numeric_limits<std::int32_t>::max();
    exportar.onClick.Add([&exportSaltos] { exportSaltos.ShareToExcel("Saltos"); });
    // The same runs as CSV for analysis tools, next to the workbooks.
    Button& exportarCsv = ScreenKit::AddButton(footer, "btnExportarCsv", "Exportar CSV");
    exportarCsv.interactable = false;
    auto& csvSaltos = exportarCsv.gameObject().AddComponent<FAExportCsv>();
    csvSaltos.numberMaxToBeAvailable = 1000000;
    exportarCsv.onClick.Add([&csvSaltos] { csvSaltos.ShareToCsv("Saltos"); });
    AddExportPanel(root);

    ScreenKit::AddBackButton(root, utility, "Calendario");

    // The opened run: its label, its test result or take-off, and its jumps as jump rows.
    ScreenObject& runPanel = ScreenKit::AddModalPanel(root, "panelEntrenamiento");
    list.uiFecha = ScreenKit::AddLabel(runPanel, "uiFecha", "");
    list.uiInformacionExtra = ScreenKit::AddLabel(runPanel, "uiInformacionExtra", "");
    list.uiPotencia = ScreenKit::AddLabel(runPanel, "uiPotencia", "");
    list.uiAlturaCaida = ScreenKit::AddLabel(runPanel, "uiAlturaCaida", "");
    ScreenObject& headings = EntrenamientoItemTemplate::AddHeadings(runPanel);
    const ScreenKit::ScrollList jumpsList = ScreenKit::AddScrollList(runPanel, "lientrenamientos", 400.0f,
                                                                     EntrenamientoItemTemplate::Builder(false), true);
    auto& jumps = jumpsList.object.AddComponent<LIEntrenamientos>();
    ScreenKit::WireList(jumps, jumpsList, *jumpsList.group);
    jumps.encabezadoPiso = headings.GetChild(1);
    list.lientrenamientos = jumps;
    // Below the headings the list leaves room for "Cerrar" at 720 px.
    Button& cerrar = ScreenKit::AddButton(runPanel, "btnCerrar", "Cerrar");
    cerrar.gameObject().AddComponent<RectBox>().footer = true;
    cerrar.onClick.Add([&runPanel, &jumps] {
        jumps.Clear();
        runPanel.SetActive(false);
    });
    abrir.onClick.Add([&runPanel, &list] {
        // The panel is reused: a run without test result or take-off shows no stale line.
        list.uiInformacionExtra->text.clear();
        runPanel.SetActive(true);
        list.Open("");
    });

    ScreenKit::AddDeletePanel<DeleteEntrenamiento>(root, database, *list.toggleGroup,
                                                   "¿Eliminar el entrenamiento %name%?", eliminar);
}

}  // namespace Quenda::App
