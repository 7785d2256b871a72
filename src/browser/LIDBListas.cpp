// SPDX-License-Identifier: GPL-3.0-or-later
#include "browser/LIDBListas.h"

#include <vector>

#include "platform/locale/Collation.h"
#include "platform/runtime/Runtime.h"
#include "platform/settings/SettingsStore.h"
#include "records/Lista.h"

namespace Quenda {

void LIDBListas::LoadFromDataBase() {
    Platform::Database* db = database();
    if (db == nullptr) return;
    db->ensureTable<Models::Lista>();
    std::vector<BasicItem> items;
    for (const auto& lista : db->readAll<Models::Lista>()) items.emplace_back(lista.ID, lista.Nombre);
    // Sorted before Listar, which receives the items in the order to show; the comparison is by
    // text and the IDs travel along.
    Platform::SortByText(items, [](const BasicItem& item) -> const std::string& { return item.Name; });
    Listar(items);
}

void LIDBListas::Open(const std::string& screenName) {
    const BasicItem* item = selectedItem();
    // No message is needed, as selectedItem has logged the reason.
    if (item == nullptr) return;
    // Stored before the screen changes, because LIDBUsuarios reads this key when it loads.
    Platform::SettingsStore::Current().SetInt64("Lista", item->ID);
    Platform::Runtime::Instance().LoadScreen(screenName);
}

}  // namespace Quenda
