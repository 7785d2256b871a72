// SPDX-License-Identifier: GPL-3.0-or-later
// Lists, rows and forms through the real executable: several groups in one roster, the
// athlete form's problems, the plausible ranges and the figures of jump rows, the battery's
// row names after a repeat.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "e2e/EnrolledEndToEnd.h"
#include "e2e/QuendaProcess.h"

namespace {

namespace fs = std::filesystem;
using Quenda::Testing::CellText;
using Quenda::Testing::Outcome;
using Quenda::Testing::QuendaProcess;
using Quenda::Testing::SheetNamed;

using ListsEndToEnd = Quenda::Testing::EnrolledEndToEnd;

// Runs the script, then checks its result twice, once in the database and once in the exported
// roster.
TEST_F(ListsEndToEnd, SeveralGroupsGoIntoOneRosterAndADoubleClickOpensAGroup) {
    const Outcome grupos = quenda.Run("grupos", "2025-03-05T10:00:00Z");
    ASSERT_EQ(grupos.status, 0) << grupos.errors;
    // By ID the athlete of Juveniles comes first, while the roster below must start with Gómez, so
    // the roster's order cannot simply be the order of entry.
    EXPECT_EQ(quenda.Query("SELECT l.Nombre, u.Apellido FROM Usuario u JOIN Lista l ON l.ID = u.ListaID ORDER BY u.ID"),
              (std::vector<std::string>{"Juveniles|Pérez", "Cadetes|Gómez"}));

    const std::vector<fs::path> rosters = quenda.CacheFiles("Usuarios-");
    ASSERT_EQ(rosters.size(), 1u);
    const nlohmann::json roster = SheetNamed(quenda.ReadWorkbook(rosters.front()), "Usuarios");
    // SheetNamed gives null for a missing sheet, and CellText would read that as empty cells, so
    // the test stops here with the real cause.
    ASSERT_FALSE(roster.is_null());
    // Cadetes and Juveniles were chosen, Infantiles (empty) was not: both athletes, by surname.
    EXPECT_EQ(CellText(roster, 1, 0), "Gómez");
    EXPECT_EQ(CellText(roster, 1, 2), "Cadetes");
    EXPECT_EQ(CellText(roster, 2, 0), "Pérez");
    EXPECT_EQ(CellText(roster, 2, 2), "Juveniles");
    // CellText also gives "" for a cell that is not there: no third athlete follows the two.
    EXPECT_EQ(CellText(roster, 3, 0), "");
}

TEST_F(ListsEndToEnd, TheAthleteFormNamesWhatItCannotUseAndKeepsWhatWasTyped) {
    const Outcome ficha = quenda.Run("ficha", "2025-03-05T10:00:00Z");
    ASSERT_EQ(ficha.status, 0) << ficha.errors;
    // sqlite3 joins the columns with '|', so the single expected string checks all three fields
    // and also that only one Ruiz was saved.
    EXPECT_EQ(quenda.Query("SELECT Nombre, Altura, Peso FROM Usuario WHERE Apellido = 'Ruiz'"),
              std::vector<std::string>{"Marta|168|61.5"});
}

TEST_F(ListsEndToEnd, StoredRangesMarkJumpsThatLookWrongAndContactRowsShowRsi) {
    const Outcome preferencias = quenda.Run("preferencias", "2025-03-05T10:00:00Z");
    ASSERT_EQ(preferencias.status, 0) << preferencias.errors;
    std::ifstream file(quenda.dataDir() / "ajustes.json");
    // With exceptions turned off, a missing or malformed file gives a discarded value, which the
    // next assertion reports, instead of a throw.
    const nlohmann::json ajustes = nlohmann::json::parse(file, nullptr, false);
    ASSERT_FALSE(ajustes.is_discarded());
    // Searching the dumped text finds a key at whatever depth it is stored. dump() without an
    // indent puts no space after the colon, which the searched strings rely on.
    EXPECT_EQ(ajustes.dump().find("\"salto_vuelo_min_ms\":300") != std::string::npos, true) << ajustes.dump();
    EXPECT_EQ(ajustes.dump().find("\"salto_vuelo_max_ms\":900") != std::string::npos, true) << ajustes.dump();
    EXPECT_EQ(ajustes.dump().find("\"UmbralAsimetria\":8") != std::string::npos, true) << ajustes.dump();
}

TEST_F(ListsEndToEnd, BatteryRowsCarryTheirNumbersAfterARepeat) {
    // Only the exit status is looked at here, so a row that is wrong must make the script itself
    // fail; its error text then becomes the failure message.
    const Outcome repetir = quenda.Run("repetir", "2025-03-05T10:00:00Z");
    ASSERT_EQ(repetir.status, 0) << repetir.errors;
}

// Saved runs are listed by local day, so this runs west of UTC, far east of it and in Madrid.
class SavedRunsEndToEnd : public ::testing::TestWithParam<const char*> {
protected:
    // The --clock value for a local time on 5 March 2025 in the case's zone.
    static std::string Clock(int hour, int minute) {
        // The same local hour is a different instant in each zone: 10:00 in Auckland, 13 hours
        // ahead, is 21:00 UTC on 4 March, and in Madrid it is 09:00 UTC on 5 March.
        return Quenda::Testing::ClockAt(GetParam(), {2025, 3, 5, hour, minute, 0});
    }

    // Built anew for each test and zone, so no case sees the runs another one saved.
    QuendaProcess quenda{GetParam()};
};

INSTANTIATE_TEST_SUITE_P(Zones, SavedRunsEndToEnd,
                         ::testing::Values("Europe/Madrid", "America/Argentina/Buenos_Aires", "Pacific/Auckland"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             // GoogleTest accepts only letters, digits and underscores in a
                             // parameter's name, so the slashes of a zone have to go.
                             for (char& c : name)
                                 if (c == '/') c = '_';
                             return name;
                         });

TEST_P(SavedRunsEndToEnd, SeveralRunsGoIntoOneWorkbookAndADoubleClickShowsARun) {
    // The order matters, as all these runs share one data folder: the athlete is enrolled before
    // the two series, and the browsing run at 13:00 comes after both.
    ASSERT_TRUE(quenda.RunAll({{"alta", Clock(10, 0)}, {"serie", Clock(11, 0)}, {"serie", Clock(11, 30)}}));
    const Outcome browse = quenda.Run("varias_series", Clock(13, 0));
    ASSERT_EQ(browse.status, 0) << browse.errors;

    std::vector<fs::path> files;
    // The hyphen belongs to the prefix: without it, names that begin with "SaltosGrupo-" would
    // match too.
    for (const auto& entry : fs::directory_iterator(quenda.cacheDir()))
        if (entry.path().filename().string().rfind("Saltos-", 0) == 0) files.push_back(entry.path());
    ASSERT_EQ(files.size(), 1u);
    const nlohmann::json history = SheetNamed(quenda.ReadWorkbook(files.front()), "PÉREZ, ANA");
    ASSERT_FALSE(history.is_null());
    // Both runs' jumps (flight times 500, 480 and 520 ms each) are in the one sheet.
    std::multiset<std::string> flights;
    // Column 3 is gathered from the whole sheet, titles included; that does no harm, since only
    // three exact texts are counted. A multiset keeps the repeats, and two of each flight time
    // prove that neither run is missing or written twice.
    for (const auto& cell : history["cells"])
        if (cell["c"] == 3 && cell["v"].is_string()) flights.insert(cell["v"].get<std::string>());
    EXPECT_EQ(flights.count("500"), 2u);
    EXPECT_EQ(flights.count("480"), 2u);
    EXPECT_EQ(flights.count("520"), 2u);
}

TEST_F(ListsEndToEnd, RowsBeyondTheFirstScreenAreReachedByNumberAndCounted) {
    // Adds 200 groups straight to the database, which is far quicker than typing them. The numbers
    // are padded to three digits so that order by name is also order by number.
    quenda.Change(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200) "
        "INSERT INTO Lista (Nombre) SELECT printf('Grupo %03d', i) FROM n");
    // The 200 new groups and the one that was there before the insert.
    ASSERT_EQ(quenda.Query("SELECT count(*) FROM Lista"), std::vector<std::string>{"201"});
    const Outcome larga = quenda.Run("lista-larga", "2025-03-05T10:00:00Z");
    ASSERT_EQ(larga.status, 0) << larga.errors;
    // In LIKE, '_' stands for one character and '%' for any rest, so both "Grupo 150" and "Grupo
    // 150 bis" would match. Ten rows with only the second of them show that the group was renamed,
    // not copied.
    EXPECT_EQ(quenda.Query("SELECT Nombre FROM Lista WHERE Nombre LIKE 'Grupo 15_%' ORDER BY Nombre"),
              (std::vector<std::string>{"Grupo 150 bis", "Grupo 151", "Grupo 152", "Grupo 153", "Grupo 154",
                                        "Grupo 155", "Grupo 156", "Grupo 157", "Grupo 158", "Grupo 159"}));
    EXPECT_EQ(quenda.Query("SELECT count(*) FROM Lista WHERE Nombre = 'Grupo 180'"), std::vector<std::string>{"0"});
    // 201 less the deleted "Grupo 180"; the rename leaves the count as it was.
    EXPECT_EQ(quenda.Query("SELECT count(*) FROM Lista"), std::vector<std::string>{"200"});
}

}  // namespace
