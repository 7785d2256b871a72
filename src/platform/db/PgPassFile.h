#pragma once

#include <filesystem>
#include <string>

namespace Quenda::Platform {

// libpq's password file ($PGPASSFILE, or ~/.pgpass): the one place a server password typed
// on the "Conexion" screen is kept, so that the settings never hold it. libpq reads it only
// when no one but its owner may read it; it is always written that way.
class PgPassFile {
public:
    static std::filesystem::path Path();

    // Keeps `password` for the server, base and user of `connection` (a field the text leaves
    // out matches any), replacing that entry and keeping every other. False (logged, without
    // the password) when the file could not be written; the old file is then left as it was.
    static bool Store(const std::string& connection, const std::string& password);
};

}  // namespace Quenda::Platform
