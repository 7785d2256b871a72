#include "browser/DeleteLista.h"

#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "records/Lista.h"
#include "records/Usuario.h"

namespace Quenda {

void DeleteLista::Delete() {
    const BasicItem* item = currentBasicItem();
    Platform::Database* db = database();
    if (item == nullptr || db == nullptr) return;
    const std::int32_t listaId = item->ID;
    const std::string what = "la lista " + std::to_string(listaId);

    Platform::Transaction transaction(*db);
    if (!transaction.IsActive()) {
        Platform::Log::Error("No se pudo empezar el borrado de " + what);
        return;
    }
    Models::Lista lista;
    lista.ID = listaId;
    if (db->deleteByKey(lista) < 0) {
        Platform::Log::Error("No se pudo borrar " + what);
        return;
    }
    // The athletes are collected before any of them is deleted; their IDs come from the
    // database, so the list in brackets holds integers only.
    std::string ids;
    for (const auto& usuario : db->readAll<Models::Usuario>()) {
        if (usuario.ListaID != listaId) continue;
        if (!ids.empty()) ids += ",";
        ids += std::to_string(usuario.ID);
    }
    // A list without athletes has no jumps to remove (and "in ()" is not SQL every store takes).
    if (!ExecuteOn(*db, "Usuario", "DELETE FROM Usuario WHERE ListaID = ?", {std::int64_t{listaId}}) ||
        (!ids.empty() &&
         !ExecuteOn(*db, "Entrenamiento", "DELETE FROM Entrenamiento WHERE UsuarioID IN (" + ids + ")"))) {
        Platform::Log::Error("No se pudo borrar " + what + "; no se borró nada");
        return;
    }
    CommitAndReload(transaction, what);
}

}  // namespace Quenda
