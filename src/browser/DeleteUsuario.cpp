// SPDX-License-Identifier: GPL-3.0-or-later
#include "browser/DeleteUsuario.h"

#include <string>

#include "platform/db/RecordKey.h"
#include "platform/log/Log.h"
#include "records/Usuario.h"

namespace Quenda {

void DeleteUsuario::Delete() {
    const BasicItem* item = currentBasicItem();
    Platform::Database* db = database();
    if (item == nullptr || db == nullptr) return;
    const std::int64_t usuarioId = item->ID;
    if (!Platform::RecordKey::IsValid(usuarioId)) {
        Refuse("El deportista «%name%»"
               " no se puede borrar: su número en la base de datos no es un entero. No se borró nada.");
        return;
    }
    // This text reaches both the log and the panel, so it names the athlete by key and not by
    // name.
    const std::string what = "el deportista " + std::to_string(usuarioId);

    Platform::Transaction transaction(*db);
    if (!transaction.IsActive()) {
        RefuseFailed(*db, what);
        return;
    }
    // Only the key is filled in, as the deletion goes by key.
    Models::Usuario usuario;
    usuario.ID = usuarioId;
    const int deleted = db->deleteByKey(usuario);
    if (deleted < 0) {
        RefuseFailed(*db, what);
        return;
    }
    // Zero means the athlete was already gone; returning here, before the jumps are touched and
    // without a commit, keeps the promise that nothing was deleted.
    if (deleted != 1) {
        Refuse("El deportista «%name%» ya no está en la base de datos. No se borró nada.");
        return;
    }
    // Runs in the same transaction, so a failure here also keeps the athlete.
    if (!ExecuteOn(*db, "Entrenamiento", "DELETE FROM Entrenamiento WHERE UsuarioID = ?", {usuarioId})) {
        RefuseFailed(*db, what);
        return;
    }
    CommitAndReload(*db, transaction, what);
}

}  // namespace Quenda
