// SPDX-License-Identifier: GPL-3.0-or-later
#include "browser/DeleteLista.h"

#include <string>
#include <vector>

#include "platform/db/RecordKey.h"
#include "platform/log/Log.h"
#include "records/Lista.h"
#include "records/Usuario.h"

namespace Quenda {

void DeleteLista::Delete() {
    const BasicItem* item = currentBasicItem();
    Platform::Database* db = database();
    if (item == nullptr || db == nullptr) return;
    const std::int64_t listaId = item->ID;
    if (!Platform::RecordKey::IsValid(listaId)) {
        Refuse("La lista «%name%»"
               " no se puede borrar: su número en la base de datos no es un entero. No se borró nada.");
        return;
    }
    const std::string what = "la lista " + std::to_string(listaId);

    Platform::Transaction transaction(*db);
    if (!transaction.IsActive()) {
        RefuseFailed(*db, what);
        return;
    }
    Models::Lista lista;
    lista.ID = listaId;
    const int deleted = db->deleteByKey(lista);
    if (deleted < 0) {
        RefuseFailed(*db, what);
        return;
    }
    if (deleted != 1) {
        Refuse("La lista «%name%» ya no está en la base de datos. No se borró nada.");
        return;
    }
    // The athletes are collected before any of them is deleted; their IDs come from the
    // database as exact integers, so the list in brackets holds integers only.
    std::string ids;
    for (const auto& usuario : db->readAll<Models::Usuario>()) {
        if (usuario.ListaID != listaId) continue;
        if (!Platform::RecordKey::IsValid(usuario.ID)) {
            Refuse("Un deportista de la lista «%name%»"
                   " tiene en la base de datos un número que no es un entero. No se borró nada.");
            return;
        }
        if (!ids.empty()) ids += ",";
        ids += std::to_string(usuario.ID);
    }
    // A list without athletes has no jumps to remove (and "in ()" is not SQL every store takes).
    if (!ExecuteOn(*db, "Usuario", "DELETE FROM Usuario WHERE ListaID = ?", {listaId}) ||
        (!ids.empty() &&
         !ExecuteOn(*db, "Entrenamiento", "DELETE FROM Entrenamiento WHERE UsuarioID IN (" + ids + ")"))) {
        RefuseFailed(*db, what);
        return;
    }
    CommitAndReload(*db, transaction, what);
}

}  // namespace Quenda
