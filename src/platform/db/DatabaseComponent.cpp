/*
 * Opens a screen's database on first use, at a location shared by the whole process. SetLocation
 * affects handles opened afterwards; one already open stays on its store.
 */
#include "platform/db/DatabaseComponent.h"

#include <optional>

#include "platform/runtime/Application.h"

namespace Quenda::Platform {

namespace {
std::optional<DatabaseLocation>& ChosenLocation() {
    static std::optional<DatabaseLocation> location;
    return location;
}
}  // namespace

std::filesystem::path DatabaseComponent::DefaultPath() {
    return std::filesystem::path(Application::persistentDataPath()) / FileName;
}

void DatabaseComponent::SetLocation(DatabaseLocation location) { ChosenLocation() = std::move(location); }

DatabaseLocation DatabaseComponent::CurrentLocation() {
    return ChosenLocation().value_or(DatabaseLocation::File(DefaultPath()));
}

void DatabaseComponent::Open(const std::filesystem::path& file) { _database = std::make_unique<Database>(file); }

// Opening again destroys the previous handle, so references taken earlier from database() stop
// being valid.
void DatabaseComponent::Open(const DatabaseLocation& location) { _database = std::make_unique<Database>(location); }

Database& DatabaseComponent::database() {
    if (!_database) Open(CurrentLocation());
    return *_database;
}

}  // namespace Quenda::Platform
