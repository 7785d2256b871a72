// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace Quenda::Platform {

// Where the records live: an SQLite file, or a PostgreSQL server given as libpq takes it (a
// "postgresql://" address, "host=… dbname=…" pairs, and the PG* environment variables for
// whatever the text leaves out). The text may hold a password; only Describe is shown or
// logged, and it never includes one.
class DatabaseLocation {
public:
    // The settings key of the store chosen on the "Conexion" screen; absent for the file.
    static constexpr const char* SettingKey = "base_de_datos";

    DatabaseLocation() = default;
    static DatabaseLocation File(std::filesystem::path file);
    static DatabaseLocation Server(std::string connection);
    // A "postgresql://" or "postgres://" address, text with "=" in it, or host:port[/dbname]
    // names a server; anything else is a file.
    static DatabaseLocation Parse(const std::string& text);
    static bool NamesServer(const std::string& text);

    // Where a person's text points, made absolute against the working folder, or why it
    // cannot be used (in problem). A server text is taken as Parse takes it; a file must exist
    // as a regular file, or be a new file ending in ".db" in a folder that exists, so that a
    // mistyped server address or path never quietly starts an empty database.
    static std::optional<DatabaseLocation> Resolve(const std::string& text, std::string& problem);

    // The connection text made from what the "Base de datos" section asks: an address (a
    // server address in any form libpq takes, or host[:port][/dbname] with key/value pairs
    // after it) and a user, which overrides the address's own. Any password in the address
    // is left out. The short form asks for an encrypted link (sslmode=require) to a server
    // that is not on this computer, unless its pairs or PGSSLMODE choose the mode. Empty when
    // the address cannot be read.
    static std::string Compose(const std::string& address, const std::string& user);
    // The address holds a password (or cannot be read, and might): it is not kept as typed.
    static bool HoldsSecret(const std::string& address);
    // Key/value connection text with the password added, for one test connection.
    static std::string WithPassword(const std::string& connection, const std::string& password);

    bool IsServer() const { return server_; }
    const std::filesystem::path& file() const { return file_; }
    // The full connection text, for libpq only.
    const std::string& connection() const { return connection_; }
    // The file's path, or the server's parameters without the password.
    std::string Describe() const;

private:
    bool server_ = false;
    std::filesystem::path file_;
    std::string connection_;
};

}  // namespace Quenda::Platform
