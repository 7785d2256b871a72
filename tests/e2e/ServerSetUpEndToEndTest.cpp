// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "e2e/QuendaProcess.h"
#include "platform/db/TestPostgresServer.h"

namespace Quenda::Testing {
namespace {

namespace fs = std::filesystem;

// A club's server set up as the README's first step says: a certificate, TLS on, the stations
// let in only over TLS with a password (a "hostssl ... scram-sha-256" line), the server reloaded.
// The certificate is made here with openssl for the names the stations use, 127.0.0.1 and
// localhost, so the stations can check it (sslmode=verify-full with sslrootcert).
class ServerSetUpEndToEnd : public ::testing::Test {
protected:
    // It goes unescaped into an SQL literal and into the password file, so it must hold no quote,
    // colon or backslash.
    static constexpr const char* Password = "salto-de-prueba";

    void SetUp() override {
        ASSERT_TRUE(server.Ready()) << server.Problem();
        const fs::path data = server.Folder() / "data";
        // The server may run as another user than the test, so the data folder's owner is read
        // here and given to the files made below.
        struct stat owner {};
        ASSERT_EQ(::stat(data.c_str(), &owner), 0);
        std::string output;
        // With -x509 the certificate signs itself, and -nodes leaves the key without a passphrase,
        // which a reloading server could not ask for. Both names go in subjectAltName because an
        // address is checked there.
        ASSERT_EQ(TestPostgresServer::Run({"/usr/bin/openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes",
                                           "-days", "2", "-subj", "/CN=localhost", "-addext",
                                           "subjectAltName=DNS:localhost,IP:127.0.0.1", "-keyout",
                                           (data / "server.key").string(), "-out", (data / "server.crt").string()},
                                          &output),
                  0)
            << output;
        for (const char* file : {"server.key", "server.crt"}) {
            // PostgreSQL refuses a private key that other users can read or that belongs to an
            // unrelated user, and TLS would then stay off. Owner and mode are therefore set before
            // the reload.
            ASSERT_EQ(::chown((data / file).c_str(), owner.st_uid, owner.st_gid), 0) << file;
            ASSERT_EQ(::chmod((data / file).c_str(), 0600), 0) << file;
        }
        rootCertificate = server.Folder() / "club.crt";
        // A self-signed certificate is its own root, so a plain copy is all that a station needs
        // to check the server.
        fs::copy_file(data / "server.crt", rootCertificate);

        // postgresql.conf and pg_hba.conf as the README has them; the socket line stands for
        // the administrator's "sudo -u postgres" on the server itself.
        std::ofstream(data / "postgresql.conf", std::ios::app)
            << "ssl = on\nssl_cert_file = 'server.crt'\nssl_key_file = 'server.key'\n"
               "listen_addresses = '127.0.0.1'\npassword_encryption = scram-sha-256\n";
        // The old rules are dropped because the first matching line decides, and a laxer one above
        // would win. A connection that matches no line is refused. The temporary stream closes at
        // the end of the statement, so the file is complete before the reload.
        std::ofstream(data / "pg_hba.conf", std::ios::trunc)
            << "local all all trust\nhostssl quenda quenda 127.0.0.1/32 scram-sha-256\n";
        // What createuser --pwprompt and createdb -O do, as the server's administrator.
        for (const std::string& sql : {std::string("alter role quenda password '") + Password + "'",
                                       std::string("create database quenda owner quenda")}) {
            // Each statement has its own psql run, since "create database" cannot run inside a
            // transaction block.
            ASSERT_EQ(TestPostgresServer::Run({"/usr/bin/psql", "-X", "-q", "-v", "ON_ERROR_STOP=1", "-d",
                                               server.SocketConnection(), "-c", sql},
                                              &output),
                      0)
                << sql << ": " << output;
        }
        // Both configuration files must be written by now: the reload is what makes the running
        // server read them.
        ASSERT_EQ(server.Psql("select pg_reload_conf()"), "t\n");

        // The stations' password file, as "Conexion" writes it.
        passwords = server.Folder() / "pgpass";
        // The fields are host, port, database, user and password. The host must be written as
        // Connection() writes it, or libpq finds no match and has no password to send.
        std::ofstream(passwords) << "127.0.0.1:" << server.Port() << ":quenda:quenda:" << Password << "\n";
        // libpq ignores a password file that the group or others can read.
        fs::permissions(passwords, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace);
        ASSERT_EQ(::setenv("PGPASSFILE", passwords.c_str(), 1), 0);
    }
    // The variable belongs to the whole test process, so left set it would reach the tests that
    // run afterwards.
    void TearDown() override { ::unsetenv("PGPASSFILE"); }

    // The password is left out on purpose: libpq takes it from the file named by PGPASSFILE.
    std::string Connection(const std::string& sslmode) const {
        return "host=127.0.0.1 port=" + std::to_string(server.Port()) + " dbname=quenda user=quenda sslmode=" +
               sslmode + " sslrootcert=" + rootCertificate.string();
    }

    // psql over TCP as a station connects; its exit status, with what it printed.
    int Psql(const std::string& connection, const std::string& query, std::string& output) const {
        // -X skips the user's psqlrc, and -At prints bare values without headings or padding, so a
        // result can be compared whole, as in "t\n".
        return TestPostgresServer::Run({"/usr/bin/psql", "-X", "-q", "-At", "-d", connection, "-c", query}, &output);
    }

    // GoogleTest builds a new fixture for each test, so each one has a server, a certificate and a
    // password file of its own.
    TestPostgresServer server;
    fs::path rootCertificate;
    fs::path passwords;
};

TEST_F(ServerSetUpEndToEnd, TwoStationsShareTheClubServerOverACheckedTlsConnection) {
    std::string output;
    // The server is asked about this very session, so the answer shows that TLS is in use and not
    // merely configured.
    ASSERT_EQ(Psql(Connection("verify-full"), "select ssl from pg_stat_ssl where pid = pg_backend_pid()", output), 0)
        << output;
    EXPECT_EQ(output, "t\n");

    QuendaProcess first;
    const std::vector<std::string> station = {"--database", Connection("verify-full")};
    const Outcome alta = first.Run("alta", "2025-03-05T09:00:00Z", station);
    ASSERT_EQ(alta.status, 0) << alta.errors;
    const Outcome one = first.Run("serie", "2025-03-05T10:00:00Z", station);
    ASSERT_EQ(one.status, 0) << one.errors;
    QuendaProcess second;
    // The second station never runs "alta": it can record only because it finds on the server what
    // the first one put there.
    const Outcome two = second.Run("serie", "2025-03-05T10:30:00Z", station);
    ASSERT_EQ(two.status, 0) << two.errors;
    for (const QuendaProcess* other : {&first, &second}) {
        const Outcome browse = other->Run("compartida", "2025-03-05T12:00:00Z", station);
        EXPECT_EQ(browse.status, 0) << browse.errors;
    }
    std::string count;
    // A folder as host makes libpq use the Unix socket in it, which falls under the "local" rule
    // and needs no password.
    const std::string club = "host=" + server.Folder().string() + " port=" + std::to_string(server.Port()) +
                             " user=quenda dbname=quenda";
    EXPECT_EQ(Psql(club, "select count(*) from \"Entrenamiento\"", count), 0) << count;
    // Two series of three jumps each, one from each station.
    EXPECT_EQ(count, "6\n");
    EXPECT_FALSE(fs::exists(first.databaseFile()));
    EXPECT_FALSE(fs::exists(second.databaseFile()));
}

struct Refusal {
    const char* what;
    std::string connection;
    const char* reason;
};

TEST_F(ServerSetUpEndToEnd, TheServerTakesNoOtherConnection) {
    const std::string address = "host=127.0.0.1 port=" + std::to_string(server.Port());
    const std::vector<Refusal> refusals = {
        {"without TLS", address + " dbname=quenda user=quenda sslmode=disable", "no encryption"},
        {"another database", address + " dbname=postgres user=quenda sslmode=require", "no pg_hba.conf entry"},
        {"a name the certificate lacks",
         "host=127.0.0.2 hostaddr=127.0.0.1 port=" + std::to_string(server.Port()) +
             " dbname=quenda user=quenda sslmode=verify-full sslrootcert=" + rootCertificate.string(),
         "does not match host name"},
    };
    for (const Refusal& refusal : refusals) {
        std::string output;
        EXPECT_NE(Psql(refusal.connection, "select 1", output), 0) << refusal.what;
        // A failed exit status alone would also come from a server that is down, so the message
        // must give the expected cause.
        EXPECT_NE(output.find(refusal.reason), std::string::npos) << refusal.what << ": " << output;
    }
}

}  // namespace
}  // namespace Quenda::Testing
