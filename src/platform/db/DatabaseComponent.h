#pragma once

#include <filesystem>
#include <memory>

#include "platform/db/Database.h"
#include "platform/runtime/Component.h"

namespace Quenda::Platform {

// The screen's own database handle. Components whose `dbManager` is the database find this
// component by type on their screen. The file is opened on first use, so the order in which
// the screen's components wake does not matter.
class DatabaseComponent : public Component {
public:
    static constexpr const char* FileName = "quenda.db";

    // The database file in the application's data folder.
    static std::filesystem::path DefaultPath();

    // Opens the given file instead of the default one (tests, tools).
    void Open(const std::filesystem::path& file);
    Database& database();

private:
    std::unique_ptr<Database> _database;
};

}  // namespace Quenda::Platform
