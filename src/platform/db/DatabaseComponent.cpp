#include "platform/db/DatabaseComponent.h"

#include "platform/runtime/Application.h"

namespace Quenda::Platform {

std::filesystem::path DatabaseComponent::DefaultPath() {
    return std::filesystem::path(Application::persistentDataPath()) / FileName;
}

void DatabaseComponent::Open(const std::filesystem::path& file) {
    _database = std::make_unique<Database>(file);
}

Database& DatabaseComponent::database() {
    if (!_database) Open(DefaultPath());
    return *_database;
}

}  // namespace Quenda::Platform
