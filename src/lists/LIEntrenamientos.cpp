// SPDX-License-Identifier: GPL-3.0-or-later
#include "lists/LIEntrenamientos.h"

#include <vector>

#include "lists/EntrenamientoItemToggle.h"
#include "lists/RevisionSalto.h"

namespace Quenda {

void LIEntrenamientos::SelectionAction(bool) {}

void LIEntrenamientos::RowsChanged() {
    if (!scrollContent) return;
    Platform::ScreenObject& container = scrollContent->gameObject();
    std::vector<EntrenamientoItemToggle*> rows;
    std::vector<const EntrenamientoItem*> run;
    for (int i = 1; i < container.childCount(); ++i) {
        Platform::ScreenObject& child = container.GetChild(i);
        if (child.isDestroyQueued()) continue;
        auto* row = child.GetComponent<EntrenamientoItemToggle>();
        if (row == nullptr || row->basicItemPtr() == nullptr) continue;
        const auto* item = dynamic_cast<const EntrenamientoItem*>(&row->basicItem());
        if (item == nullptr) continue;
        rows.push_back(row);
        run.push_back(item);
    }
    const std::vector<bool> dudosos = RevisionSalto::Revisar(run, RangosSalto::Current());
    bool contacto = false;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i]->MarcarDudoso(dudosos[i]);
        contacto = contacto || run[i]->Piso > 0;
    }
    if (encabezadoPiso) encabezadoPiso->SetActive(contacto);
}

}  // namespace Quenda
