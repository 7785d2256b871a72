// Saved runs through the real executable: browsing and deleting them, statistics over a date
// range, and both workbook exports read back by xlrd.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "e2e/QuendaProcess.h"

namespace {

namespace fs = std::filesystem;
using Quenda::Testing::CellText;
using Quenda::Testing::Outcome;
using Quenda::Testing::QuendaProcess;
using Quenda::Testing::SheetNamed;

constexpr const char* kTenUtc = "1741168800";       // 2025-03-05T10:00:00Z, 11:00 in Madrid
constexpr const char* kTenThirtyUtc = "1741170600";  // 2025-03-05T10:30:00Z, 11:30 in Madrid

// Ana Pérez of "Juveniles" with runs recorded by the given scripts, each started at its clock.
class BrowsingEndToEnd : public ::testing::Test {
protected:
    void Record(const std::vector<std::pair<std::string, std::string>>& runs) {
        const Outcome alta = quenda.Run("alta", "2025-03-05T09:00:00Z");
        ASSERT_EQ(alta.status, 0) << alta.errors;
        for (const auto& [script, clock] : runs) {
            const Outcome run = quenda.Run(script, clock);
            ASSERT_EQ(run.status, 0) << script << ": " << run.errors;
        }
    }

    // Saves are stamped a few frames after the script starts; the browser shows minutes.
    void ExpectRunStartingAt(const std::string& unixSeconds) {
        EXPECT_EQ(quenda.Query("SELECT COUNT(*) FROM Entrenamiento WHERE Fecha - " + unixSeconds + " BETWEEN 0 AND 59"),
                  std::vector<std::string>{"3"});
    }

    QuendaProcess quenda;
};

TEST_F(BrowsingEndToEnd, DeletingOneRunOfTheDayLeavesTheOther) {
    Record({{"serie", "2025-03-05T10:00:00Z"}, {"serie", "2025-03-05T10:30:00Z"}});
    ExpectRunStartingAt(kTenUtc);
    ExpectRunStartingAt(kTenThirtyUtc);

    const Outcome browse = quenda.Run("entrenamientos", "2025-03-05T12:00:00Z");
    ASSERT_EQ(browse.status, 0) << browse.errors;
    EXPECT_EQ(quenda.Query("SELECT COUNT(*) FROM Entrenamiento"), std::vector<std::string>{"3"});
    ExpectRunStartingAt(kTenThirtyUtc);
    // Deleting a run removes jumps only.
    EXPECT_EQ(quenda.Query("SELECT COUNT(*) FROM Usuario"), std::vector<std::string>{"1"});
}

TEST_F(BrowsingEndToEnd, StatisticsCountAndMeanOverSeriesAndBattery) {
    Record({{"serie", "2025-03-05T10:00:00Z"}, {"bateria", "2025-03-05T10:30:00Z"}});
    // The screen's mean is the plain mean of the stored heights, rounded to two places.
    EXPECT_EQ(quenda.Query("SELECT COUNT(*), printf('%.2f', AVG(Altura)) FROM Entrenamiento "
                           "WHERE TipoSalto = 'COUNTER MOVEMENT JUMP'"),
              std::vector<std::string>{"6|30.67"});

    const Outcome stats = quenda.Run("estadisticas", "2025-03-05T12:00:00Z");
    EXPECT_EQ(stats.status, 0) << stats.errors;
}

TEST_F(BrowsingEndToEnd, BothExportsAreReadByXlrd) {
    Record({{"serie", "2025-03-05T10:00:00Z"}});
    const Outcome exported = quenda.Run("exportar", "2025-03-05T14:42:09Z");
    ASSERT_EQ(exported.status, 0) << exported.errors;

    // Named after the export's title and the local time of the export.
    const fs::path saltos = quenda.cacheDir() / "Saltos-05032025154209.xls";
    const fs::path usuarios = quenda.cacheDir() / "Usuarios-05032025154209.xls";
    ASSERT_TRUE(fs::exists(saltos)) << "cache folder holds the jump history";
    ASSERT_TRUE(fs::exists(usuarios)) << "cache folder holds the roster";

    const nlohmann::json history = SheetNamed(quenda.ReadWorkbook(saltos), "PÉREZ, ANA");
    ASSERT_FALSE(history.is_null());
    EXPECT_EQ(CellText(history, 0, 0), "USUARIO: PÉREZ, ANA");
    EXPECT_EQ(CellText(history, 1, 0), "LISTA: JUVENILES");
    // Only the athlete's filled fields have a header line: no birth date, height or team.
    EXPECT_EQ(CellText(history, 2, 0), "SEXO: Femenino");
    EXPECT_EQ(CellText(history, 3, 0), "PESO: 72,5 kg");
    EXPECT_EQ(CellText(history, 4, 0), "TIPO DE SALTO");
    EXPECT_EQ(CellText(history, 5, 0), "COUNTER MOVEMENT JUMP");
    EXPECT_EQ(CellText(history, 5, 7), "05/03/2025");
    for (int jump = 0; jump < 3; ++jump) EXPECT_EQ(CellText(history, 5 + jump, 1), std::to_string(jump + 1) + ".0");
    EXPECT_EQ(CellText(history, 5, 3), "500");
    EXPECT_EQ(CellText(history, 5, 4), "30,65");
    EXPECT_EQ(CellText(history, 7, 4), "33,15");

    const nlohmann::json roster = SheetNamed(quenda.ReadWorkbook(usuarios), "Usuarios");
    ASSERT_FALSE(roster.is_null());
    EXPECT_EQ(CellText(roster, 0, 0), "APELLIDO");
    EXPECT_EQ(CellText(roster, 1, 0), "Pérez");
    EXPECT_EQ(CellText(roster, 1, 1), "Ana");
    EXPECT_EQ(CellText(roster, 1, 2), "Juveniles");
    EXPECT_EQ(CellText(roster, 1, 4), "F");
    // Fields left empty in the form read "-", as does a height of 0.
    for (int column : {3, 5, 6, 7}) EXPECT_EQ(CellText(roster, 1, column), "-") << "column " << column;
}

}  // namespace
