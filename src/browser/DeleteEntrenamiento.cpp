// SPDX-License-Identifier: GPL-3.0-or-later
#include "browser/DeleteEntrenamiento.h"

#include <optional>
#include <string>

#include "platform/db/RecordKey.h"
#include "platform/log/Log.h"
#include "records/Consultas.h"
#include "records/Entrenamiento.h"

namespace Quenda {

void DeleteEntrenamiento::Delete() {
    const BasicItem* item = currentBasicItem();
    Platform::Database* db = database();
    if (item == nullptr || db == nullptr) return;
    if (!Platform::RecordKey::IsValid(item->ID)) {
        Refuse("El entrenamiento «%name%»"
               " no se puede borrar: su número en la base de datos no es un entero. No se borró nada.");
        return;
    }

    // The row's ID is that of the run's first jump; the run is every jump sharing its
    // athlete and Fecha.
    const std::optional<Models::Entrenamiento> first = Models::Consultas::SaltoPorID(*db, item->ID);
    // The list row carries only the first jump's ID, so the athlete and Fecha that identify the
    // run are read from the database. The jump may have gone since the list was loaded.
    if (!first) {
        Refuse("El entrenamiento «%name%» ya no está en la base de datos. No se borró nada.");
        return;
    }
    // A valid jump ID says nothing about the athlete's key, which the DELETE below matches on.
    if (!Platform::RecordKey::IsValid(first->UsuarioID)) {
        Refuse("El entrenamiento «%name%»"
               " no se puede borrar: el número de su deportista no es un entero. No se borró nada.");
        return;
    }
    const std::string what = "el entrenamiento del deportista " + std::to_string(first->UsuarioID) + " con fecha " +
                             std::to_string(first->Fecha);

    Platform::Transaction transaction(*db);
    if (!transaction.IsActive()) {
        RefuseFailed(*db, what);
        return;
    }
    // One statement removes the whole run: if jumps 40, 41 and 42 share athlete 7 and one Fecha,
    // selecting the row with ID 40 deletes all three.
    if (db->execute("DELETE FROM Entrenamiento WHERE UsuarioID = ? AND Fecha = ?", {first->UsuarioID, first->Fecha}) <
        0) {
        RefuseFailed(*db, what);
        return;
    }
    CommitAndReload(*db, transaction, what);
}

}  // namespace Quenda
