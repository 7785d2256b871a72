// SPDX-License-Identifier: GPL-3.0-or-later
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/db/DatabaseLocation.h"

namespace Quenda::Platform {
namespace {

namespace fs = std::filesystem;

// Checks how a text typed by a person is turned into either a server connection or a database
// file, or refused with a reason. A table pairs texts with expected results, and one loop resolves
// them inside a temporary folder that holds an empty file and a subfolder. Relative paths depend
// on the working folder, so the fixture switches it and puts it back. Resolving must leave the
// disk as it was.
struct LocationCase {
    std::string text;
    bool usable;
    bool server;
    std::string connection;  // a server's connection text, as libpq is given it
};

// Texts as a person writes them after --database, resolved in a fresh working folder.
class DatabaseLocationResolve : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X characters, so this must be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/quenda-location-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        // Saved before the switch; TearDown needs it to go back.
        previous = fs::current_path();
        fs::current_path(dir);
        std::ofstream("existente") << "";
        fs::create_directory("carpeta");
    }
    void TearDown() override {
        // Leaves the folder before deleting it, so the process is not left in a working folder
        // that is gone.
        fs::current_path(previous);
        fs::remove_all(dir);
    }
    fs::path dir;
    fs::path previous;
};

TEST_F(DatabaseLocationResolve, ServersExistingFilesAndNewDbFilesOnly) {
    // A host needs a port to count as a server in the short form. Remote hosts get
    // sslmode='require' unless the text sets it; loopback addresses get none. URLs and key=value
    // texts pass unchanged. A new file needs the .db ending and an existing folder, so a mistyped
    // word is refused and does not become an empty database.
    const LocationCase cases[] = {
        {"127.0.0.1:5432/quenda", true, true, "dbname='quenda' host='127.0.0.1' port='5432'"},
        {"club.example:5433", true, true, "host='club.example' port='5433' sslmode='require'"},
        {"club.example:5433/saltos sslmode=disable", true, true, "dbname='saltos' host='club.example' port='5433' sslmode='disable'"},
        {"[::1]:5432/quenda", true, true, "dbname='quenda' host='::1' port='5432'"},
        {"postgresql://coach@club.example/saltos", true, true, "postgresql://coach@club.example/saltos"},
        {"host=club.example dbname=saltos", true, true, "host=club.example dbname=saltos"},
        {"existente", true, false, ""},
        {"nueva.db", true, false, ""},
        {"carpeta/nueva.db", true, false, ""},
        {"localhost", false, false, ""},
        {"garbage", false, false, ""},
        {"club.example/saltos", false, false, ""},
        {"carpeta", false, false, ""},
        {"no/existe/x.db", false, false, ""},
        {"/nonexistent/dir/x.db", false, false, ""},
        {"host:puerto/base", false, false, ""},
        {"", false, false, ""},
    };
    for (const LocationCase& c : cases) {
        std::string problem;
        const std::optional<DatabaseLocation> location = DatabaseLocation::Resolve(c.text, problem);
        ASSERT_EQ(location.has_value(), c.usable) << c.text << ": " << problem;
        // A reason is given exactly when there is no location.
        EXPECT_EQ(problem.empty(), c.usable) << c.text;
        if (!location) continue;
        EXPECT_EQ(location->IsServer(), c.server) << c.text;
        const std::string where = c.server ? location->connection() : location->file().string();
        // File paths come back absolute, joined to the working folder.
        EXPECT_EQ(where, c.server ? c.connection : (dir / c.text).string()) << c.text;
    }
    // Nothing was created on the way.
    EXPECT_FALSE(fs::exists("nueva.db"));
    EXPECT_FALSE(fs::exists("localhost"));
    EXPECT_FALSE(fs::exists("no"));
    EXPECT_FALSE(fs::exists("/nonexistent"));
}

}  // namespace
}  // namespace Quenda::Platform
