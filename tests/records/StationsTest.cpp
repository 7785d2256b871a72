// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/db/Database.h"
#include "platform/db/TestPostgresServer.h"
#include "records/Entrenamiento.h"
#include "records/Usuario.h"
#include "support/ChildProcess.h"

namespace {

using Quenda::Testing::ChildProcess;
using Quenda::Testing::TestPostgresServer;
using namespace std::chrono_literals;

// Several stations recording at once on one server.
class StationsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server.Ready()) << server.Problem(); }

    // The arguments go in the order the child program reads them. Run r of the station gets Fecha
    // firstFecha + r, and a runs value of 0 keeps it saving until it is killed.
    std::unique_ptr<ChildProcess> Station(int athlete, std::int64_t firstFecha, int runs, int jumps) {
        return std::make_unique<ChildProcess>(std::vector<std::string>{
            STATION_CHILD, server.SocketConnection(), std::to_string(athlete), std::to_string(firstFecha),
            std::to_string(runs), std::to_string(jumps)});
    }

    // The stations are locals of the test bodies, so they are destroyed before the server is.
    TestPostgresServer server;
};

TEST_F(StationsTest, FourStationsSavingAtOnceLoseAndMixNothing) {
    constexpr int Stations = 4;
    constexpr int Runs = 50;
    constexpr int Jumps = 6;
    std::vector<std::unique_ptr<ChildProcess>> stations;
    // Station s records athlete s + 1; its runs' Fecha values start at s * 1000.
    for (int s = 0; s < Stations; ++s) stations.push_back(Station(s + 1, s * 1000, Runs, Jumps));
    // Waiting starts only after all four are launched, so that their saves can overlap. Exit code
    // 2 would mean that the table could not be created, and 3 that a save failed.
    for (auto& station : stations) {
        const int status = station->Wait();
        EXPECT_EQ(ChildProcess::ExitCode(status), 0);
    }

    // Expects 1200 jumps, 1200 keys, 1200 pairs of Fecha and Secuencia, and 200 runs. A lost jump
    // lowers the first count, and a repeated one lowers a distinct count.
    EXPECT_EQ(server.Psql("select count(*), count(distinct \"ID\"), count(distinct (\"Fecha\", \"Secuencia\")), "
                          "count(distinct \"Fecha\") from \"Entrenamiento\""),
              std::to_string(Stations * Runs * Jumps) + "|" + std::to_string(Stations * Runs * Jumps) + "|" +
                  std::to_string(Stations * Runs * Jumps) + "|" + std::to_string(Stations * Runs) + "\n");
    // The division drops the remainder: Fecha 2049 gives 2 + 1, athlete 3. This works because 50
    // runs stay well within a station's block of 1000.
    EXPECT_EQ(server.Psql("select count(*) from \"Entrenamiento\" where \"UsuarioID\" <> \"Fecha\" / 1000 + 1"), "0\n")
        << "a jump saved under another station's athlete";
    EXPECT_EQ(server.Psql("select count(*) from (select \"Fecha\" from \"Entrenamiento\" group by \"Fecha\" "
                          "having count(*) <> " + std::to_string(Jumps) + ") as broken"),
              "0\n");

    // What the stations saved is what another one reads when it loads a screen.
    Quenda::Platform::Database reader(Quenda::Platform::DatabaseLocation::Server(server.TcpAddress()));
    const auto second = reader.readWhere<Quenda::Models::Entrenamiento>("where \"UsuarioID\" = ? order by \"ID\"",
                                                                        {std::int64_t{2}});
    ASSERT_EQ(second.size(), static_cast<std::size_t>(Runs * Jumps));
    EXPECT_EQ(second.front().Fecha, 1000);
    // One station saves its runs one after another, so its keys rise with Fecha and the last row
    // belongs to run 1049.
    EXPECT_EQ(second.back().Fecha, 1000 + Runs - 1);
}

TEST_F(StationsTest, AStationKilledWhileSavingLeavesEachRunWhollyThereOrWhollyAbsent) {
    constexpr int Trials = 60;
    constexpr int Jumps = 12;
    // The fixed seed repeats the same series of delays each time the test is run.
    std::mt19937 random(20250305);
    int killedInsideASave = 0;
    for (int trial = 0; trial < Trials; ++trial) {
        // The Fecha blocks are 100000 apart, so runs from different trials do not merge into one
        // group in the check below.
        auto station = Station(1, static_cast<std::int64_t>(trial) * 100000, 0, Jumps);
        ASSERT_EQ(station->ReadLine(10s), std::optional<std::string>("ready")) << trial;
        // The delay is counted from the first announced save, not from the start of the process.
        std::string last = station->ReadLine(10s).value_or("");
        ASSERT_EQ(last.rfind("saving", 0), 0u) << trial;
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 20000));
        station->Kill(SIGKILL);
        // The last line tells whether a save had started and not yet ended.
        std::string rest = station->ReadRest();
        while (!rest.empty() && rest.back() == '\n') rest.pop_back();
        // With "saved 5" and "saving 6" left to read, last becomes "saving 6". With nothing left,
        // it keeps the line read before the delay.
        if (!rest.empty()) last = rest.substr(rest.rfind('\n') == std::string::npos ? 0 : rest.rfind('\n') + 1);
        const int status = station->Wait();
        // Also rules out a station that ended by itself, for instance after a failed save.
        ASSERT_TRUE(ChildProcess::KilledBy(status, SIGKILL)) << trial;
        if (last.rfind("saving", 0) == 0) ++killedInsideASave;
    }
    // If most kills fell between saves, the check for partial runs would prove little; at least 30
    // of the 60 must land inside one.
    EXPECT_GE(killedInsideASave, Trials / 2) << "the kills should land inside saves";

    // The server ends a killed station's session and rolls its transaction back; the
    // check waits until no other session is left.
    for (int i = 0; i < 100 && server.Psql("select count(*) from pg_stat_activity where backend_type = 'client "
                                            "backend' and pid <> pg_backend_pid()") != "0\n";
         ++i)
        std::this_thread::sleep_for(20ms);
    EXPECT_EQ(server.Psql("select count(*) from (select \"Fecha\" from \"Entrenamiento\" group by \"Fecha\" having "
                          "count(*) <> " +
                          std::to_string(Jumps) + " or count(distinct \"Secuencia\") <> " + std::to_string(Jumps) +
                          ") as partial"),
              "0\n");
    // An empty table would pass the check above, so at least one run must have been saved.
    EXPECT_NE(server.Psql("select count(*) from \"Entrenamiento\""), "0\n");
}

}  // namespace
