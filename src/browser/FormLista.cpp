// SPDX-License-Identifier: GPL-3.0-or-later
#include "browser/FormLista.h"

#include "platform/log/Log.h"
#include "records/Lista.h"

namespace Quenda {

void FormLista::Load() {
    const BasicItem* item = currentBasicItem();
    if (item == nullptr || !inputNombre) return;
    inputNombre->SetText(item->Name);
}

// An empty name and a form without the field are both invalid, so either save stops before it asks
// for the database.
bool FormLista::IsValid() { return inputNombre && !inputNombre->text().empty(); }

std::any FormLista::GetModelObject() {
    Models::Lista lista;
    if (inputNombre) lista.Nombre = inputNombre->text();
    return lista;
}

void FormLista::SaveNew() {
    if (!IsValid()) return;
    Platform::Database* db = database();
    if (db == nullptr) return;
    // The cast must name exactly the type GetModelObject puts in the any; a different one throws
    // std::bad_any_cast.
    if (!db->insert(std::any_cast<Models::Lista>(GetModelObject()))) {
        Platform::Log::Error("No se pudo guardar la lista nueva");
        return;
    }
    ReloadScreen();
}

void FormLista::SaveEdit() {
    if (!IsValid()) return;
    const BasicItem* item = currentBasicItem();
    Platform::Database* db = database();
    if (item == nullptr || db == nullptr) return;
    auto lista = std::any_cast<Models::Lista>(GetModelObject());
    // The record built from the form has ID 0, so the row's ID must be set before update.
    lista.ID = item->ID;
    // Only a negative result counts as failure; 0 still reloads the screen.
    if (db->update(lista) < 0) {
        Platform::Log::Error("No se pudo guardar la lista " + std::to_string(lista.ID));
        return;
    }
    ReloadScreen();
}

}  // namespace Quenda
