// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "export/ExportPanel.h"
#include "platform/runtime/ScreenObject.h"

namespace Quenda::App {

// The hidden "panelExportar" that every export of the screen shows once its file is written:
// "archivo", "carpeta" and "mensaje", then "Botones/btnAbrir", "Botones/btnAbrirCarpeta" and
// "Botones/btnCerrarExportacion". The exports of the screen find it by type.
ExportPanel& AddExportPanel(Platform::ScreenObject& root);

}  // namespace Quenda::App
