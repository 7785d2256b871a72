// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "lists/FooterActions.h"
#include "export/ExportPanel.h"
#include "shell/DatabaseComponent.h"
#include "platform/runtime/ObjectHandle.h"

namespace Quenda {

// The CSV export under a database list: the selected saved runs ("Entrenamientos") or every
// jump of the selected groups ("Listas"), written whole into the export folder next to the
// workbooks and offered through the same share sheet and export panel.
class FAExportCsv : public FooterActions {
public:
    enum class Seleccion { Entrenamientos, Listas };

    Seleccion seleccion = Seleccion::Entrenamientos;
    DatabaseComponent* dbManager = nullptr;
    Platform::ObjectHandle<ExportPanel> exportPanel;

    // The button's press handler; the file is named "{title}-{ddMMyyyyHHmmss}.csv".
    void ShareToCsv(const std::string& title);

protected:
    void Awake() override;
};

}  // namespace Quenda
