// SPDX-License-Identifier: GPL-3.0-or-later
#include "lists/TituloSeleccion.h"

#include <optional>

#include "platform/runtime/Runtime.h"
#include "platform/settings/SettingsStore.h"
#include "records/Consultas.h"

namespace Quenda {

using Platform::SettingsStore;

// Builds the title and the kind-of-training line of a screen from the stored selection. Start
// reads the chosen IDs from the settings, looks up the athlete and the group in the database and
// hands their names to Titulo, which leaves out whatever is empty.
std::string TituloSeleccion::Mostrando(bool isTest) {
    return isTest ? "Mostrando: tests de saltos" : "Mostrando: series de saltos";
}

std::string TituloSeleccion::Titulo(const std::string& pantalla, const std::string& deportista,
                                    const std::string& grupo) {
    if (deportista.empty() && grupo.empty()) return pantalla;
    if (deportista.empty()) return pantalla + ": " + grupo;
    if (grupo.empty()) return pantalla + ": " + deportista;
    return pantalla + ": " + deportista + " (" + grupo + ")";
}

void TituloSeleccion::Start() {
    SettingsStore& settings = SettingsStore::Current();
    // Comes before the early returns, so this line is filled even when there is no title label or
    // database.
    if (Platform::Label* label = mostrando.get()) label->text = Mostrando(settings.GetString("tipo_entrenamiento") == "test");
    Platform::Label* label = titulo.get();
    if (label == nullptr) return;
    if (!dbManager) {
        dbManager = Platform::ObjectHandle<DatabaseComponent>(
            Platform::Runtime::Instance().root().GetComponentInChildren<DatabaseComponent>(true));
    }
    if (!dbManager) return;
    Platform::Database& db = dbManager->database();
    db.ensureTable<Models::Lista>();
    db.ensureTable<Models::Usuario>();

    std::string deportista;
    std::optional<std::int64_t> listaId;
    if (settings.HasKey("Usuario")) {
        if (const auto usuario = Models::Consultas::UsuarioPorID(db, settings.GetInt64("Usuario"))) {
            deportista = usuario->Apellido + ", " + usuario->Nombre;
            listaId = usuario->ListaID;
        }
    }
    // The athlete's own group goes first; the stored group is used only while listaId is still
    // empty, for example when no athlete is chosen.
    if (!listaId && settings.HasKey("Lista")) listaId = settings.GetInt64("Lista");
    std::string grupo;
    if (listaId) {
        if (const auto lista = Models::Consultas::ListaPorID(db, *listaId)) grupo = lista->Nombre;
    }
    // The label's present text is the base, so this must run once per screen: a second run would
    // append the names again.
    label->text = Titulo(label->text, deportista, grupo);
}

}  // namespace Quenda
