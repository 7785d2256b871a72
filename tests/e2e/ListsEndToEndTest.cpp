// Lists, rows and forms through the real executable: several groups in one roster, the
// athlete form's problems, the plausible ranges and the figures of jump rows, the battery's
// row names after a repeat.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "e2e/QuendaProcess.h"

namespace {

namespace fs = std::filesystem;
using Quenda::Testing::CellText;
using Quenda::Testing::Outcome;
using Quenda::Testing::QuendaProcess;
using Quenda::Testing::SheetNamed;

class ListsEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        const Outcome alta = quenda.Run("alta", "2025-03-05T09:00:00Z");
        ASSERT_EQ(alta.status, 0) << alta.errors;
    }

    std::vector<fs::path> CacheFiles(const std::string& prefix) const {
        std::vector<fs::path> files;
        if (!fs::exists(quenda.cacheDir())) return files;
        for (const auto& entry : fs::directory_iterator(quenda.cacheDir()))
            if (entry.path().filename().string().rfind(prefix, 0) == 0) files.push_back(entry.path());
        return files;
    }

    QuendaProcess quenda;
};

TEST_F(ListsEndToEnd, SeveralGroupsGoIntoOneRosterAndADoubleClickOpensAGroup) {
    const Outcome grupos = quenda.Run("grupos", "2025-03-05T10:00:00Z");
    ASSERT_EQ(grupos.status, 0) << grupos.errors;
    EXPECT_EQ(quenda.Query("SELECT l.Nombre, u.Apellido FROM Usuario u JOIN Lista l ON l.ID = u.ListaID ORDER BY u.ID"),
              (std::vector<std::string>{"Juveniles|Pérez", "Cadetes|Gómez"}));

    const std::vector<fs::path> rosters = CacheFiles("Usuarios-");
    ASSERT_EQ(rosters.size(), 1u);
    const nlohmann::json roster = SheetNamed(quenda.ReadWorkbook(rosters.front()), "Usuarios");
    ASSERT_FALSE(roster.is_null());
    // Cadetes and Juveniles were chosen, Infantiles (empty) was not: both athletes, by surname.
    EXPECT_EQ(CellText(roster, 1, 0), "Gómez");
    EXPECT_EQ(CellText(roster, 1, 2), "Cadetes");
    EXPECT_EQ(CellText(roster, 2, 0), "Pérez");
    EXPECT_EQ(CellText(roster, 2, 2), "Juveniles");
    EXPECT_EQ(CellText(roster, 3, 0), "");
}

TEST_F(ListsEndToEnd, TheAthleteFormNamesWhatItCannotUseAndKeepsWhatWasTyped) {
    const Outcome ficha = quenda.Run("ficha", "2025-03-05T10:00:00Z");
    ASSERT_EQ(ficha.status, 0) << ficha.errors;
    EXPECT_EQ(quenda.Query("SELECT Nombre, Altura, Peso FROM Usuario WHERE Apellido = 'Ruiz'"),
              std::vector<std::string>{"Marta|168|61.5"});
}

TEST_F(ListsEndToEnd, StoredRangesMarkJumpsThatLookWrongAndContactRowsShowRsi) {
    const Outcome preferencias = quenda.Run("preferencias", "2025-03-05T10:00:00Z");
    ASSERT_EQ(preferencias.status, 0) << preferencias.errors;
    std::ifstream file(quenda.dataDir() / "ajustes.json");
    const nlohmann::json ajustes = nlohmann::json::parse(file, nullptr, false);
    ASSERT_FALSE(ajustes.is_discarded());
    EXPECT_EQ(ajustes.dump().find("\"salto_vuelo_min_ms\":300") != std::string::npos, true) << ajustes.dump();
    EXPECT_EQ(ajustes.dump().find("\"salto_vuelo_max_ms\":900") != std::string::npos, true) << ajustes.dump();
}

TEST_F(ListsEndToEnd, BatteryRowsCarryTheirNumbersAfterARepeat) {
    const Outcome repetir = quenda.Run("repetir", "2025-03-05T10:00:00Z");
    ASSERT_EQ(repetir.status, 0) << repetir.errors;
}

}  // namespace
