#include "browser/DeleteUsuario.h"

#include <string>

#include "platform/log/Log.h"
#include "records/Usuario.h"

namespace Quenda {

void DeleteUsuario::Delete() {
    const BasicItem* item = currentBasicItem();
    Platform::Database* db = database();
    if (item == nullptr || db == nullptr) return;
    const std::int32_t usuarioId = item->ID;
    const std::string what = "el deportista " + std::to_string(usuarioId);

    Platform::Transaction transaction(*db);
    if (!transaction.IsActive()) {
        Platform::Log::Error("No se pudo empezar el borrado de " + what);
        return;
    }
    Models::Usuario usuario;
    usuario.ID = usuarioId;
    if (db->deleteByKey(usuario) < 0 ||
        !ExecuteOn(*db, "Entrenamiento", "DELETE FROM Entrenamiento WHERE UsuarioID = ?", {std::int64_t{usuarioId}})) {
        Platform::Log::Error("No se pudo borrar " + what + "; no se borró nada");
        return;
    }
    CommitAndReload(transaction, what);
}

}  // namespace Quenda
