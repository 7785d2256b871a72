// SPDX-License-Identifier: GPL-3.0-or-later
#include "browser/LIDBUsuarios.h"

#include <vector>

#include "platform/locale/Collation.h"
#include "platform/runtime/Runtime.h"
#include "platform/settings/SettingsStore.h"
#include "records/Consultas.h"
#include "records/Usuario.h"

namespace Quenda {

void LIDBUsuarios::LoadFromDataBase() {
    auto& settings = Platform::SettingsStore::Current();
    // With no list chosen the method ends before asking for the database, and no rows are set.
    if (!settings.HasKey("Lista")) return;
    const std::int64_t listaId = settings.GetInt64("Lista");
    Platform::Database* db = database();
    if (db == nullptr) return;
    db->ensureTable<Models::Usuario>();
    std::vector<BasicItem> items;
    for (const auto& usuario : Models::Consultas::UsuariosDeLista(*db, listaId)) {
        // This text is also the sort key, so the surname comes first and the first name orders
        // athletes who share it.
        items.emplace_back(usuario.ID, usuario.Apellido + ", " + usuario.Nombre);
    }
    Platform::SortByText(items, [](const BasicItem& item) -> const std::string& { return item.Name; });
    Listar(items);
}

void LIDBUsuarios::Open(const std::string& screenName) {
    const BasicItem* item = selectedItem();
    if (item == nullptr) return;
    // Must precede the change of screen: LIDBEntrenamientos looks for this key while loading and
    // lists nothing without it.
    Platform::SettingsStore::Current().SetInt64("Usuario", item->ID);
    Platform::Runtime::Instance().LoadScreen(screenName);
}

}  // namespace Quenda
