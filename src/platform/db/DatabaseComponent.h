#pragma once

#include <filesystem>
#include <memory>

#include "platform/db/Database.h"
#include "platform/db/DatabaseLocation.h"
#include "platform/runtime/Component.h"

namespace Quenda::Platform {

// The screen's own database handle. Components whose `dbManager` is the database find this
// component by type on their screen. The store is opened on first use, so the order in which
// the screen's components wake does not matter.
class DatabaseComponent : public Component {
public:
    static constexpr const char* FileName = "quenda.db";

    // The database file in the application's data folder.
    static std::filesystem::path DefaultPath();

    // Where every screen opened from now on keeps its records: the default file unless the
    // command line or the settings name another file or a server.
    static void SetLocation(DatabaseLocation location);
    static DatabaseLocation CurrentLocation();

    // Opens the given file instead of the current location (tests, tools).
    void Open(const std::filesystem::path& file);
    void Open(const DatabaseLocation& location);
    Database& database();

private:
    std::unique_ptr<Database> _database;
};

}  // namespace Quenda::Platform
