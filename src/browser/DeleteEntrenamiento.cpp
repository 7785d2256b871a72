#include "browser/DeleteEntrenamiento.h"

#include <optional>
#include <string>

#include "platform/log/Log.h"
#include "records/Consultas.h"
#include "records/Entrenamiento.h"

namespace Quenda {

void DeleteEntrenamiento::Delete() {
    const BasicItem* item = currentBasicItem();
    Platform::Database* db = database();
    if (item == nullptr || db == nullptr) return;

    // The row's ID is that of the run's first jump; the run is every jump sharing its
    // athlete and Fecha.
    const std::optional<Models::Entrenamiento> first = Models::Consultas::SaltoPorID(*db, item->ID);
    if (!first) {
        Platform::Log::Warning("El salto " + std::to_string(item->ID) + " ya no existe");
        return;
    }
    const std::string what = "el entrenamiento del deportista " + std::to_string(first->UsuarioID) + " con fecha " +
                             std::to_string(first->Fecha);

    Platform::Transaction transaction(*db);
    if (!transaction.IsActive()) {
        Platform::Log::Error("No se pudo empezar el borrado de " + what);
        return;
    }
    if (db->execute("DELETE FROM Entrenamiento WHERE UsuarioID = ? AND Fecha = ?",
                    {std::int64_t{first->UsuarioID}, std::int64_t{first->Fecha}}) < 0) {
        Platform::Log::Error("No se pudo borrar " + what + "; no se borró nada");
        return;
    }
    CommitAndReload(transaction, what);
}

}  // namespace Quenda
