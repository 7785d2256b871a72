// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/screens/ExportPanelLayout.h"

#include "app/screens/ScreenKit.h"

namespace Quenda::App {

using namespace Platform;

// Builds the modal panel that reports a finished export and wires its labels and buttons to the
// ExportPanel component on the same object. The component holds the labels and buttons to work
// with, while the buttons call back into it. A caller can pass the returned reference straight to
// an export or ignore it.
ExportPanel& AddExportPanel(ScreenObject& root) {
    ScreenObject& panel = ScreenKit::AddModalPanel(root, "panelExportar");
    auto& exportPanel = panel.AddComponent<ExportPanel>();
    ScreenKit::AddLabel(panel, "Titulo", "Exportación").fontSize = 22.0f;
    ScreenObject& archivo = ScreenKit::AddLine(panel, "Archivo", "Archivo:");
    exportPanel.archivo = ScreenKit::AddLabel(archivo, "archivo", "");
    ScreenObject& carpeta = ScreenKit::AddLine(panel, "Carpeta", "Carpeta:");
    exportPanel.carpeta = ScreenKit::AddLabel(carpeta, "carpeta", "");
    exportPanel.mensaje = ScreenKit::AddLabel(panel, "mensaje", "");
    ScreenObject& botones = ScreenKit::AddRow(panel, "Botones", 12.0f);
    Button& abrir = ScreenKit::AddButton(botones, "btnAbrir", "Abrir");
    abrir.onClick.Add([&exportPanel] { exportPanel.Abrir(); });
    exportPanel.abrir = abrir;
    Button& abrirCarpeta = ScreenKit::AddButton(botones, "btnAbrirCarpeta", "Abrir carpeta");
    abrirCarpeta.onClick.Add([&exportPanel] { exportPanel.AbrirCarpeta(); });
    exportPanel.abrirCarpeta = abrirCarpeta;
    // Closing only deactivates the panel; its object and component stay, so the next export can
    // use them again.
    ScreenKit::AddButton(botones, "btnCerrarExportacion", "Cerrar").onClick.Add([&panel] { panel.SetActive(false); });
    return exportPanel;
}

}  // namespace Quenda::App
