// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/FAExportCsv.h"

#include <optional>

#include "export/ExportFile.h"
#include "export/FAExportExcel.h"
#include "export/JumpCsv.h"
#include "platform/log/Log.h"

namespace Quenda {

void FAExportCsv::Awake() {
    FooterActions::Awake();
    // The database component and the panel need not be below this object, so the search starts
    // from the root of the screen.
    Platform::ScreenObject* top = &gameObject();
    while (top->parent() != nullptr) top = top->parent();
    // A database or panel assigned beforehand is kept; only a missing one is searched for.
    if (dbManager == nullptr) dbManager = top->GetComponentInChildren<DatabaseComponent>(true);
    if (!exportPanel) exportPanel = Platform::ObjectHandle<ExportPanel>(top->GetComponentInChildren<ExportPanel>(true));
}

void FAExportCsv::ShareToCsv(const std::string& title) {
    if (dbManager == nullptr) {
        Platform::Log::Error("Exportación " + title + " cancelada: la pantalla no tiene base de datos");
        return;
    }
    const std::vector<std::int64_t> ids = FAExportExcel::SelectedIds(selectedItems);
    // With nothing selected the export ends silently, before any file is created.
    if (ids.empty()) return;
    Platform::Database& db = dbManager->database();
    // The IDs are read as runs or as groups according to seleccion, so it must match the list that
    // this footer serves.
    const std::string text = seleccion == Seleccion::Entrenamientos ? JumpCsv::Runs(db, ids) : JumpCsv::Groups(db, ids);
    const std::optional<std::filesystem::path> path = ExportFile::Write(ExportFile::Folder(), title, "csv", text);
    if (!path) return;
    ExportFile::Deliver(*path, exportPanel.get());
}

}  // namespace Quenda
