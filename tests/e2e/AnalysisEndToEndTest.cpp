// SPDX-License-Identifier: GPL-3.0-or-later
// The analyses through the real executable: the statistics' spread, progress, the ranking
// with its workbook and both CSV exports, read back with xlrd and Python's csv module.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "e2e/QuendaProcess.h"
#include "export/CsvReader.h"

namespace {

namespace fs = std::filesystem;
using Quenda::Testing::CellText;
using Quenda::Testing::Outcome;
using Quenda::Testing::QuendaProcess;
using Quenda::Testing::SheetNamed;

// A zone west of UTC, one far east and the project's own; the runs fall on the same local days
// in all three, at these local times.
struct Zone {
    const char* id;
    const char* batteryTime;  // the battery saved at 10:30 UTC on 12 March
    const char* runStart;     // the series saved at 10:00 UTC on 12 March
};

void PrintTo(const Zone& zone, std::ostream* out) { *out << zone.id; }

class AnalysisEndToEnd : public ::testing::TestWithParam<Zone> {};

TEST_P(AnalysisEndToEnd, SpreadProgressRankingAndCsv) {
    QuendaProcess quenda(GetParam().id);
    // Ana Pérez: a series of counter-movement jumps on 5 and on 12 March, a battery on the 12th.
    ASSERT_TRUE(quenda.RunAll({{"alta", "2025-03-05T09:00:00Z"},
                               {"serie", "2025-03-05T10:00:00Z"},
                               {"serie", "2025-03-12T10:00:00Z"},
                               {"bateria", "2025-03-12T10:30:00Z"}}));
    // The figures the script expects, from the stored heights: 9 counter-movement jumps.
    EXPECT_EQ(quenda.Query("SELECT COUNT(*), printf('%.2f', AVG(Altura)), printf('%.2f', MAX(Altura)) "
                           "FROM Entrenamiento WHERE TipoSalto = 'COUNTER MOVEMENT JUMP'"),
              std::vector<std::string>{"9|30.67|33.15"});

    // The script's one local time of day is the battery's.
    std::ifstream in(fs::path(QUENDA_SOURCE_DIR) / "tests" / "e2e" / "scripts" / "analisis.script");
    std::string script{std::istreambuf_iterator<char>(in), {}};
    const std::string madrid = "12/03/25 11:30:";
    ASSERT_NE(script.find(madrid), std::string::npos);
    script.replace(script.find(madrid), madrid.size(), std::string("12/03/25 ") + GetParam().batteryTime + ":");
    const fs::path file = quenda.dataDir() / "analisis.script";
    std::ofstream(file) << script;
    const Outcome analysis = quenda.RunFile(file, "2025-03-20T10:00:00Z", "simulator");
    ASSERT_EQ(analysis.status, 0) << analysis.errors;

    const std::vector<fs::path> rankings = quenda.CacheFiles("Ranking-", ".xls");
    ASSERT_EQ(rankings.size(), 1u);
    const nlohmann::json ranking = SheetNamed(quenda.ReadWorkbook(rankings[0]), "Ranking");
    ASSERT_FALSE(ranking.is_null());
    EXPECT_EQ(CellText(ranking, 0, 0), "Ranking CMJ de Juveniles, del 01/03/2025 al 20/03/2025");
    EXPECT_EQ(CellText(ranking, 1, 0), "Deportista");
    EXPECT_EQ(CellText(ranking, 1, 6), "Mejor CMJ");
    EXPECT_EQ(CellText(ranking, 2, 0), "Pérez, Ana");
    EXPECT_EQ(CellText(ranking, 2, 1), "25.94");
    EXPECT_EQ(CellText(ranking, 2, 6), "33.15");

    const std::vector<fs::path> runs = quenda.CacheFiles("Saltos-", ".csv");
    const std::vector<fs::path> groups = quenda.CacheFiles("SaltosGrupo-", ".csv");
    ASSERT_EQ(runs.size(), 1u) << "the chosen run";
    ASSERT_EQ(groups.size(), 1u) << "the whole group";
    const nlohmann::json run = Quenda::Testing::ReadCsv(runs[0], ';');
    EXPECT_TRUE(run["bom"]);
    ASSERT_EQ(run["rows"].size(), 4u) << "a header and the three jumps of the run of 12 March";
    EXPECT_EQ(run["rows"][1][0], "Juveniles");
    EXPECT_EQ(run["rows"][1][1], "Pérez, Ana");
    EXPECT_EQ(run["rows"][1][2].get<std::string>().substr(0, 16), GetParam().runStart);
    // The local date and time of day apart, as a spreadsheet reads them.
    EXPECT_EQ(run["rows"][1][3], std::string(GetParam().runStart).substr(0, 10));
    EXPECT_EQ(run["rows"][1][4].get<std::string>().substr(0, 5), std::string(GetParam().runStart).substr(11, 5));
    EXPECT_EQ(run["rows"][1][5], "COUNTER MOVEMENT JUMP");
    EXPECT_EQ(run["rows"][1][7], "1") << "the first jump of its run";
    EXPECT_EQ(run["rows"][1][9], "0,5");
    const nlohmann::json group = Quenda::Testing::ReadCsv(groups[0], ';');
    EXPECT_EQ(group["rows"].size(), 16u) << "a header and the fifteen jumps of the group";
}

INSTANTIATE_TEST_SUITE_P(Zones, AnalysisEndToEnd,
                         ::testing::Values(Zone{"Europe/Madrid", "11:30", "2025-03-12T11:00"},
                                           Zone{"America/Argentina/Buenos_Aires", "07:30", "2025-03-12T07:00"},
                                           Zone{"Pacific/Auckland", "23:30", "2025-03-12T23:00"}),
                         [](const auto& info) {
                             std::string name = info.param.id;
                             for (char& c : name) {
                                 if (c == '/') c = '_';
                             }
                             return name;
                         });

}  // namespace
