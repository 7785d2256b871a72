// SPDX-License-Identifier: GPL-3.0-or-later
// Saved runs through the real executable: browsing and deleting them, statistics over a date
// range, and both workbook exports read back by xlrd.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "e2e/QuendaProcess.h"
#include "platform/locale/DateTime.h"
#include "platform/locale/TimeZone.h"

namespace {

namespace fs = std::filesystem;
using Quenda::Testing::CellText;
using Quenda::Testing::Outcome;
using Quenda::Testing::QuendaProcess;
using Quenda::Testing::SheetNamed;

// Every case runs in a zone west of UTC, one far east of it and Madrid. The clocks are given
// as local times, so the scripts' expected texts hold in every zone.
class BrowsingEndToEnd : public ::testing::TestWithParam<const char*> {
protected:
    // The --clock value for a local time in the case's zone.
    static std::string Clock(const Quenda::Platform::DateTime& local) { return Quenda::Testing::ClockAt(GetParam(), local); }
    static std::string Seconds(const Quenda::Platform::DateTime& local) {
        Quenda::Platform::TimeZone::SetCurrent(GetParam());
        return std::to_string(Quenda::Platform::TimeZone::ToUtc(local));
    }

    // Ana Pérez of "Juveniles" with runs recorded by the given scripts, each started at its
    // local clock on 5 March 2025.
    void Record(const std::vector<std::pair<std::string, std::string>>& runs) {
        std::vector<std::pair<std::string, std::string>> all{{"alta", Clock({2025, 3, 5, 10, 0, 0})}};
        all.insert(all.end(), runs.begin(), runs.end());
        ASSERT_TRUE(quenda.RunAll(all));
    }

    // Saves are stamped a few frames after the script starts; the browser shows minutes.
    void ExpectRunStartingAt(const std::string& unixSeconds) {
        EXPECT_EQ(quenda.Query("SELECT COUNT(*) FROM Entrenamiento WHERE Fecha - " + unixSeconds + " BETWEEN 0 AND 59"),
                  std::vector<std::string>{"3"});
    }

    const std::string kEleven = Clock({2025, 3, 5, 11, 0, 0});
    const std::string kElevenThirty = Clock({2025, 3, 5, 11, 30, 0});
    const std::string kElevenSeconds = Seconds({2025, 3, 5, 11, 0, 0});
    const std::string kElevenThirtySeconds = Seconds({2025, 3, 5, 11, 30, 0});
    QuendaProcess quenda{GetParam()};
};

INSTANTIATE_TEST_SUITE_P(Zones, BrowsingEndToEnd,
                         ::testing::Values("Europe/Madrid", "America/Argentina/Buenos_Aires", "Pacific/Auckland"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             for (char& c : name) {
                                 if (c == '/') c = '_';
                             }
                             return name;
                         });

TEST_P(BrowsingEndToEnd, WithoutAnAthleteTheCalendarOffersNothing) {
    const Outcome calendar = quenda.Run("calendario_sin_deportista", kEleven);
    EXPECT_EQ(calendar.status, 0) << calendar.errors;
}

TEST_P(BrowsingEndToEnd, DeletingOneRunOfTheDayLeavesTheOther) {
    Record({{"serie", kEleven}, {"serie", kElevenThirty}});
    ExpectRunStartingAt(kElevenSeconds);
    ExpectRunStartingAt(kElevenThirtySeconds);

    const Outcome browse = quenda.Run("entrenamientos", Clock({2025, 3, 5, 13, 0, 0}));
    ASSERT_EQ(browse.status, 0) << browse.errors;
    EXPECT_EQ(quenda.Query("SELECT COUNT(*) FROM Entrenamiento"), std::vector<std::string>{"3"});
    ExpectRunStartingAt(kElevenThirtySeconds);
    // Deleting a run removes jumps only.
    EXPECT_EQ(quenda.Query("SELECT COUNT(*) FROM Usuario"), std::vector<std::string>{"1"});
}

TEST_P(BrowsingEndToEnd, StatisticsCountAndMeanOverSeriesAndBattery) {
    Record({{"serie", kEleven}, {"bateria", kElevenThirty}});
    // The screen's mean is the plain mean of the stored heights, rounded to two places.
    EXPECT_EQ(quenda.Query("SELECT COUNT(*), printf('%.2f', AVG(Altura)) FROM Entrenamiento "
                           "WHERE TipoSalto = 'COUNTER MOVEMENT JUMP'"),
              std::vector<std::string>{"6|30.67"});

    const Outcome stats = quenda.Run("estadisticas", Clock({2025, 3, 5, 13, 0, 0}));
    EXPECT_EQ(stats.status, 0) << stats.errors;
}

TEST_P(BrowsingEndToEnd, BothExportsAreReadByXlrd) {
    Record({{"serie", kEleven}});
    const Outcome exported = quenda.Run("exportar", Clock({2025, 3, 5, 15, 42, 9}));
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
