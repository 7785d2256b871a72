// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/BaseDeDatosUI.h"

#include <optional>

#include "platform/db/Database.h"
#include "shell/DatabaseComponent.h"
#include "platform/db/DatabaseLocation.h"
#include "platform/db/PgPassFile.h"
#include "platform/log/Log.h"
#include "platform/settings/SettingsStore.h"

namespace Quenda {

using Platform::DatabaseLocation;

namespace {

constexpr Platform::Color ErrorColor{0.75f, 0.0f, 0.0f, 1.0f};

// Where the records go: the file, or the server and whether the link to it is encrypted
// (known once a connection was made; before that, what the connection text demands).
std::string Describir(const DatabaseLocation& location, std::optional<bool> cifrada = std::nullopt) {
    if (!location.IsServer()) return "Registros en este equipo: " + location.Describe();
    const std::string& text = location.connection();
    // Used only while no connection has told the real state. 'require' is matched with its closing
    // quote, whereas 'verify- is a prefix that covers both verify-ca and verify-full. With another
    // sslmode cifrada stays empty, and the text then says nothing about encryption instead of
    // guessing.
    if (!cifrada && (text.find("sslmode='require'") != std::string::npos ||
                     text.find("sslmode='verify-") != std::string::npos)) {
        cifrada = true;
    }
    std::string enlace;
    if (cifrada) enlace = *cifrada ? " (conexión cifrada)" : " (conexión sin cifrar)";
    return "Registros en el servidor: " + location.Describe() + enlace;
}

}  // namespace

void BaseDeDatosUI::Start() {
    const DatabaseLocation current = DatabaseComponent::CurrentLocation();
    // With the file as store the address field is left as it is, because an empty address is what
    // stands for the file. The typed form is preferred; Describe() fills in when none was saved,
    // as after an address that held a secret.
    if (direccion && current.IsServer()) {
        const std::string typed = Platform::SettingsStore::Current().GetString(AddressSettingKey);
        direccion->SetTextWithoutNotify(typed.empty() ? current.Describe() : typed);
    }
    Mostrar(Describir(current));
}

void BaseDeDatosUI::Mostrar(const std::string& texto, bool error) {
    if (!estado) return;
    estado->text = texto;
    estado->color = error ? ErrorColor : Platform::Color::Black();
}

void BaseDeDatosUI::ProbarConexion() {
    // All three fields are copied before clave is cleared below, since the password is still
    // needed for the trial connection. A field that is not on the screen counts as empty.
    const std::string address = direccion ? direccion->text() : std::string();
    const std::string user = usuario ? usuario->text() : std::string();
    const std::string password = clave ? clave->text() : std::string();
    // The typed password leaves the screen at once, whatever happens next.
    if (clave) clave->SetTextWithoutNotify({});
    Platform::SettingsStore& settings = Platform::SettingsStore::Current();

    // An empty address means going back to the file. Both settings are deleted together, so no old
    // address is left behind to be shown, and the running program is switched as well; the user
    // and password are ignored.
    if (address.empty()) {
        settings.DeleteKey(DatabaseLocation::SettingKey);
        settings.DeleteKey(AddressSettingKey);
        DatabaseComponent::SetLocation(DatabaseLocation::File(DatabaseComponent::DefaultPath()));
        Mostrar(Describir(DatabaseComponent::CurrentLocation()));
        return;
    }
    const std::string connection = DatabaseLocation::Compose(address, user);
    if (connection.empty()) {
        Mostrar("La dirección del servidor no es válida: use servidor:puerto/base o postgresql://…", true);
        return;
    }
    // The typed password is tried first and kept only once the server took it, so that a
    // mistyped one never replaces the one that works.
    const DatabaseLocation location = DatabaseLocation::Server(connection);
    bool cifrada = false;
    {
        // The typed password goes only into the trial's own connection text, not into connection
        // or location, which are the ones kept. The block closes the trial connection before
        // anything is stored, and only cifrada outlives it.
        Platform::Database database(
            password.empty() ? location : DatabaseLocation::Server(DatabaseLocation::WithPassword(connection, password)));
        // Returning here leaves the settings, the password file and the current location as they
        // were.
        if (!database.IsOpen()) {
            Mostrar(database.StatusText(), true);
            return;
        }
        cifrada = database.Encrypted();
    }
    // An empty password skips Store and goes on with whatever the connection used. A failed Store
    // returns before the settings change, so the station is never pointed at a server whose new
    // password was not kept.
    if (std::string problem; !password.empty() && !Platform::PgPassFile::Store(connection, password, problem)) {
        Mostrar("El servidor respondió, pero la contraseña no se guardó: " + problem +
                    ". Esta estación sigue guardando donde lo hacía.",
                true);
        return;
    }
    settings.SetString(DatabaseLocation::SettingKey, connection);
    // An address that carries a secret is not written to the settings. The key is deleted rather
    // than left alone, or the next visit would show the previous server's address.
    if (DatabaseLocation::HoldsSecret(address)) {
        settings.DeleteKey(AddressSettingKey);
    } else {
        settings.SetString(AddressSettingKey, address);
    }
    // This reaches only the handles opened from now on; a DatabaseComponent that already has its
    // database open keeps it.
    DatabaseComponent::SetLocation(location);
    Platform::Log::Info("Base de datos: esta estación guarda en el servidor (" + location.Describe() + ")");
    // The state measured by the trial connection is passed in, so the message does not rely on
    // what the connection text demands.
    Mostrar("Conexión correcta. " + Describir(location, cifrada));
}

}  // namespace Quenda
