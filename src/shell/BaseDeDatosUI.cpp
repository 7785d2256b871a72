#include "shell/BaseDeDatosUI.h"

#include "platform/db/Database.h"
#include "shell/DatabaseComponent.h"
#include "platform/db/DatabaseLocation.h"
#include "platform/db/PgPassFile.h"
#include "platform/log/Log.h"
#include "platform/settings/SettingsStore.h"

namespace Quenda {

using Platform::DatabaseLocation;

namespace {

std::string Describir(const DatabaseLocation& location) {
    if (!location.IsServer()) return "Registros en este equipo: " + location.Describe();
    return "Registros en el servidor: " + location.Describe();
}

}  // namespace

void BaseDeDatosUI::Start() {
    const DatabaseLocation current = DatabaseComponent::CurrentLocation();
    if (direccion && current.IsServer()) direccion->SetTextWithoutNotify(current.Describe());
    Mostrar(Describir(current));
}

void BaseDeDatosUI::Mostrar(const std::string& texto) {
    if (estado) estado->text = texto;
}

void BaseDeDatosUI::ProbarConexion() {
    const std::string address = direccion ? direccion->text() : std::string();
    const std::string user = usuario ? usuario->text() : std::string();
    const std::string password = clave ? clave->text() : std::string();
    // The typed password leaves the screen at once, whatever happens next.
    if (clave) clave->SetTextWithoutNotify({});
    Platform::SettingsStore& settings = Platform::SettingsStore::Current();

    if (address.empty()) {
        settings.DeleteKey(DatabaseLocation::SettingKey);
        DatabaseComponent::SetLocation(DatabaseLocation::File(DatabaseComponent::DefaultPath()));
        Mostrar(Describir(DatabaseComponent::CurrentLocation()));
        return;
    }
    const std::string connection = DatabaseLocation::Compose(address, user);
    if (connection.empty()) {
        Mostrar("La dirección del servidor no es válida: use servidor:puerto/base o postgresql://…");
        return;
    }
    if (!password.empty() && !Platform::PgPassFile::Store(connection, password)) {
        Mostrar("No se pudo guardar la contraseña en " + Platform::PgPassFile::Path().string() + ".");
        return;
    }
    const DatabaseLocation location = DatabaseLocation::Server(connection);
    Platform::Database database(location);
    if (!database.IsOpen()) {
        Mostrar(database.StatusText());
        return;
    }
    settings.SetString(DatabaseLocation::SettingKey, connection);
    DatabaseComponent::SetLocation(location);
    if (direccion) direccion->SetTextWithoutNotify(location.Describe());
    Platform::Log::Info("Base de datos: esta estación guarda en el servidor (" + location.Describe() + ")");
    Mostrar("Conexión correcta. " + Describir(location));
}

}  // namespace Quenda
