// SPDX-License-Identifier: GPL-3.0-or-later
#include "lists/TituloLista.h"

#include <cstdint>
#include <vector>

#include "platform/settings/SettingsStore.h"
#include "records/Lista.h"

namespace Quenda {

// Completes a screen's title with the name of the chosen group when the screen starts. The group's
// ID comes from the settings and its name from the database; a missing key, a missing row or an
// unset dbManager all end in an empty name, which leaves the prefix alone.
std::string TituloLista::GroupName(Platform::Database& db) {
    auto& settings = Platform::SettingsStore::Current();
    if (!settings.HasKey("Lista")) return {};
    const std::vector<Models::Lista> found =
        db.readWhere<Models::Lista>("where \"ID\" = ?", {std::int64_t{settings.GetInt64("Lista")}});
    return found.empty() ? std::string() : found.front().Nombre;
}

void TituloLista::Start() {
    if (!titulo) return;
    const std::string name = dbManager ? GroupName(dbManager->database()) : std::string();
    titulo->text = name.empty() ? prefix : prefix + separator + name;
}

}  // namespace Quenda
