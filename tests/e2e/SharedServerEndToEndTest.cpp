// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "e2e/QuendaProcess.h"
#include "platform/db/TestPostgresServer.h"

namespace Quenda::Testing {
namespace {

// Stations of one club on a server of the test's own, and moving records to it and back.
class SharedServerEndToEnd : public ::testing::Test {
protected:
    // A fatal failure here keeps the test's body from running against a server that is not there.
    void SetUp() override { ASSERT_TRUE(server.Ready()) << server.Problem(); }

    TestPostgresServer server;
};

TEST_F(SharedServerEndToEnd, TwoStationsRecordAndBrowseEachOthersRuns) {
    QuendaProcess first;
    QuendaProcess second;
    const std::vector<std::string> shared = {"--database", server.TcpAddress()};
    const Outcome alta = first.Run("alta", "2025-03-05T09:00:00Z", shared);
    ASSERT_EQ(alta.status, 0) << alta.errors;
    const Outcome one = first.Run("serie", "2025-03-05T10:00:00Z", shared);
    ASSERT_EQ(one.status, 0) << one.errors;
    // One station comes over TCP and the other through the socket, yet both must land in the same
    // database.
    const Outcome two = second.Run("serie", "2025-03-05T10:30:00Z", {"--database", server.SocketConnection()});
    ASSERT_EQ(two.status, 0) << two.errors;

    for (const QuendaProcess* station : {&first, &second}) {
        const Outcome browse = station->Run("compartida", "2025-03-05T12:00:00Z", shared);
        EXPECT_EQ(browse.status, 0) << (station == &first ? "first" : "second") << browse.errors;
    }
    // Fecha holds Unix seconds: 1741168800 is 10:00:00Z on 2025-03-05, and 1741170600 is 1800 s
    // later, the second station's 10:30. Three rows under each show that the two series were kept
    // apart.
    EXPECT_EQ(server.Psql("select \"UsuarioID\", \"Fecha\", count(*) from \"Entrenamiento\" group by 1, 2 order by 2"),
              "1|1741168800|3\n1|1741170600|3\n");
    EXPECT_FALSE(std::filesystem::exists(first.databaseFile())) << "nothing went to a local file";
}

TEST_F(SharedServerEndToEnd, CopyingToTheServerAndBackGivesTheSameRows) {
    QuendaProcess club;
    ASSERT_EQ(club.Run("alta", "2025-03-05T09:00:00Z").status, 0);
    ASSERT_EQ(club.Run("serie", "2025-03-05T10:00:00Z").status, 0);
    // The series gives 3 jumps and the battery 9, which makes the 12 that the copies report.
    ASSERT_EQ(club.Run("bateria", "2025-03-05T10:30:00Z").status, 0);
    const std::string file = club.databaseFile().string();

    const Outcome up = club.Command({"--copiar-base", file, server.SocketConnection()});
    ASSERT_EQ(up.status, 0) << up.errors;
    EXPECT_EQ(up.output, "Copiados: 1 listas, 1 usuarios, 12 saltos.\n");

    // The same copy again must be refused, because the server now holds rows. Only --reemplazar,
    // below, lets it go ahead.
    const Outcome again = club.Command({"--copiar-base", file, server.SocketConnection()});
    EXPECT_EQ(again.status, 1);
    EXPECT_NE(again.errors.find("el destino ya tiene datos (1 listas, 1 usuarios, 12 saltos)"), std::string::npos)
        << again.errors;
    const Outcome replaced = club.Command({"--copiar-base", file, server.TcpAddress(), "--reemplazar"});
    EXPECT_EQ(replaced.status, 0) << replaced.errors;

    const std::string back = (club.dataDir() / "vuelta.db").string();
    const Outcome down = club.Command({"--copiar-base", server.TcpAddress(), back});
    ASSERT_EQ(down.status, 0) << down.errors;
    EXPECT_EQ(down.output, "Copiados: 1 listas, 1 usuarios, 12 saltos.\n");

    for (const char* table : {"Lista", "Usuario", "Entrenamiento"}) {
        // Rows have no order of their own in SQL, so both sides are sorted by key before they are
        // compared.
        const std::string sql = std::string("select * from \"") + table + "\" order by \"ID\"";
        const std::vector<std::string> original = club.Query(sql);
        // Two empty results would also be equal, so the original must have rows for the comparison
        // to mean anything.
        ASSERT_FALSE(original.empty()) << table;
        EXPECT_EQ(club.QueryFile(back, sql), original) << table;
    }
    EXPECT_EQ(club.QueryFile(back, ".schema"), club.Query(".schema"));

    // The server keeps giving fresh keys after rows arrived with theirs.
    EXPECT_EQ(server.Psql("insert into \"Lista\"(\"Nombre\") values ('Nueva') returning \"ID\""), "2\n");
}

// The executable on a pseudo-terminal of its own: what it wrote there, its exit status, and
// `answer` typed once `prompt` has appeared.
struct TerminalRun {
    // Stays -1 when the fork fails, and is also -1 when a signal ended the program.
    int status = -1;
    std::string screen;
};

TerminalRun OnTerminal(std::vector<std::string> args, const std::string& prompt, const std::string& answer) {
    // This must come before the pointers are taken, since inserting may move the strings. args is
    // a copy because execv wants writable strings.
    args.insert(args.begin(), QUENDA_EXECUTABLE);
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    int terminal = -1;
    // The child gets the new terminal as its controlling terminal and as its standard input,
    // output and error, so a password prompt finds a real terminal.
    const pid_t pid = forkpty(&terminal, nullptr, nullptr, nullptr);
    if (pid == 0) {
        execv(argv[0], argv.data());
        // Reached only if execv failed. _exit leaves without running the test process's exit
        // handlers or flushing its copied buffers a second time.
        _exit(127);
    }
    TerminalRun run;
    if (pid < 0) return run;
    bool answered = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (;;) {
        pollfd ready{terminal, POLLIN, 0};
        // poll waits at most 100 ms, so the deadline is looked at even while the program prints
        // nothing.
        if (std::chrono::steady_clock::now() > deadline || poll(&ready, 1, 100) < 0) break;
        if (ready.revents == 0) continue;
        char buffer[4096];
        const ssize_t n = read(terminal, buffer, sizeof buffer);
        // On Linux, reading the terminal fails with EIO once the child has closed its side, so an
        // error here is the normal end of output.
        if (n <= 0) break;
        run.screen.append(buffer, static_cast<std::size_t>(n));
        // All the text so far is searched, because the prompt may arrive split over two reads.
        // `answered` keeps the reply from being typed again at later output.
        if (!answered && run.screen.find(prompt) != std::string::npos) {
            answered = write(terminal, answer.data(), answer.size()) == static_cast<ssize_t>(answer.size());
        }
    }
    // A child still waiting at the deadline is a failure to report, not a test that hangs.
    int raw = 0;
    // A program whose output ends after 3 s has until 65 s from the start to exit. One still
    // running at the 60 s deadline gets 5 s more and is then killed.
    const auto grace = std::max(deadline, std::chrono::steady_clock::now()) + std::chrono::seconds(5);
    while (waitpid(pid, &raw, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > grace) {
            kill(pid, SIGKILL);
            waitpid(pid, &raw, 0);
            break;
        }
        usleep(10'000);
    }
    // Closed only after the child is reaped, since closing this side earlier would hang up its
    // terminal and could end it with SIGHUP.
    close(terminal);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

TEST_F(SharedServerEndToEnd, ACopyToAServerThatWantsAPasswordAsksForItWithoutEcho) {
    QuendaProcess club;
    ASSERT_EQ(club.Run("alta", "2025-03-05T09:00:00Z").status, 0);
    const std::string password = "clave-de-prueba-7";
    // Set while the server still lets the test in without a password. After the reload this
    // connection would need it.
    server.Psql("alter role current_user password '" + password + "'");
    {
        // The inner block closes the stream, so the rules are on disk before the server reads them
        // again.
        std::ofstream hba(server.Folder() / "data" / "pg_hba.conf", std::ios::trunc);
        hba << "local all all scram-sha-256\nhost all all 127.0.0.1/32 scram-sha-256\n";
    }
    ASSERT_EQ(server.Psql("select pg_reload_conf()"), "t\n");

    // OnTerminal starts the executable directly, so the data folder has to be given here.
    const std::vector<std::string> copy = {"--data-dir", club.dataDir().string(), "--copiar-base",
                                           club.databaseFile().string(), server.TcpAddress()};
    const Outcome refused = club.Command({"--copiar-base", club.databaseFile().string(), server.TcpAddress()});
    EXPECT_EQ(refused.status, 1) << "without a terminal nothing is asked";
    EXPECT_NE(refused.errors.find("el servidor pide una contraseña"), std::string::npos) << refused.errors;

    const TerminalRun run = OnTerminal(copy, "Contraseña para ", password + "\n");
    EXPECT_EQ(run.status, 0) << run.screen;
    EXPECT_NE(run.screen.find("Copiados: 1 listas, 1 usuarios, 0 saltos."), std::string::npos) << run.screen;
    // A terminal echoes typed characters by default, so the password would be on the screen unless
    // the program had turned echo off.
    EXPECT_EQ(run.screen.find(password), std::string::npos) << "the password is not echoed";

    // The new rules hold for the test's own psql too, which takes the password from the
    // environment. It is removed afterwards so that later tests do not inherit it.
    setenv("PGPASSWORD", password.c_str(), 1);
    EXPECT_EQ(server.Psql("select count(*) from \"Usuario\""), "1\n");
    unsetenv("PGPASSWORD");
}

}  // namespace
}  // namespace Quenda::Testing
