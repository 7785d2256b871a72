// SPDX-License-Identifier: GPL-3.0-or-later
// A testing day of single-leg jumps and drop jumps from three boxes through the real executable,
// in zones on both sides of UTC: the figures read on "Estadisticas" and in the group's CSV.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "e2e/QuendaProcess.h"
#include "export/CsvReader.h"

namespace {

using Quenda::Testing::QuendaProcess;

double Number(const nlohmann::json& field) {
    std::string text = field;
    std::replace(text.begin(), text.end(), ',', '.');
    return std::stod(text);
}

class FiguresEndToEnd : public ::testing::TestWithParam<const char*> {};

TEST_P(FiguresEndToEnd, SingleLegAndDropJumpsOnTheScreensAndInTheCsv) {
    QuendaProcess quenda(GetParam());
    // 10:00 UTC is 07:00 in Buenos Aires and 23:00 in Auckland: one local day, 5 March, in both.
    ASSERT_TRUE(quenda.RunAll({{"alta", "2025-03-05T09:00:00Z"},
                               {"figuras-saltos", "2025-03-05T10:00:00Z"},
                               {"figuras-estadisticas", "2025-03-20T10:00:00Z"}}));
    EXPECT_EQ(quenda.Query("SELECT printf('%.0f', Centimetros) FROM AlturaCaida ORDER BY Fecha"),
              (std::vector<std::string>{"20", "40", "60"}));

    const auto files = quenda.CacheFiles("SaltosGrupo-", ".csv");
    ASSERT_EQ(files.size(), 1u);
    const nlohmann::json rows = Quenda::Testing::ReadCsv(files[0], ';')["rows"];
    ASSERT_EQ(rows.size(), 12u) << "a header and the eleven jumps";
    EXPECT_EQ(rows[0][26], "Altura de caída (cm)");
    int dropJumps = 0;
    for (std::size_t r = 1; r < rows.size(); ++r) {
        SCOPED_TRACE(r);
        const std::string tipo = rows[r][5];
        const double altura = Number(rows[r][12]);
        EXPECT_EQ(rows[r][17], "72,5");
        if (tipo == "DROP JUMP") {
            ++dropJumps;
            // m · g · (drop height + jump height) / contact, by hand from the row's own figures.
            const double caida = Number(rows[r][26]);
            const double contacto = Number(rows[r][10]);
            EXPECT_NEAR(Number(rows[r][27]), 72.5 * 9.81 * (caida + altura) / 100.0 / contacto, 0.05);
            EXPECT_EQ(rows[r][18], "") << "no height-based estimate for a jump with contact";
        } else {
            // Sayers' counter-movement equation for both legs and the two-leg jump.
            EXPECT_NEAR(Number(rows[r][18]), 51.9 * altura + 48.9 * 72.5 - 2007.0, 0.05);
            EXPECT_EQ(rows[r][26], "");
        }
    }
    EXPECT_EQ(dropJumps, 6);

    // The athlete's report: the same eleven jumps, run after run in date order.
    const auto informes = quenda.CacheFiles("Informe-", ".csv");
    ASSERT_EQ(informes.size(), 1u);
    const nlohmann::json informe = Quenda::Testing::ReadCsv(informes[0], ';')["rows"];
    ASSERT_EQ(informe.size(), 12u);
    for (std::size_t r = 2; r < informe.size(); ++r) {
        EXPECT_LE(informe[r - 1][2].get<std::string>(), informe[r][2].get<std::string>()) << r;
    }
    EXPECT_EQ(informe[1][5], "COUNTER MOVEMENT JUMP");
    EXPECT_EQ(informe[11][5], "DROP JUMP");

    // The workbook of the same report: the weight now in the header, then the eleven jumps in
    // the CSV's order with the same local dates and times, and the same Sayers estimates.
    const auto libros = quenda.CacheFiles("Informe-", ".xls");
    ASSERT_EQ(libros.size(), 1u);
    const nlohmann::json libro = quenda.ReadWorkbook(libros[0]);
    ASSERT_EQ(libro["sheets"].size(), 1u);
    const nlohmann::json& hoja = libro["sheets"][0];
    int titulos = 0;
    while (titulos < 20 && Quenda::Testing::CellText(hoja, titulos, 0) != "FECHA") ++titulos;
    ASSERT_LT(titulos, 20) << "the column titles";
    EXPECT_EQ(Quenda::Testing::CellText(hoja, titulos - 2, 0), "PESO ACTUAL: 72,5 kg");
    EXPECT_EQ(hoja["nrows"], titulos + 12);
    for (std::size_t r = 1; r < informe.size(); ++r) {
        SCOPED_TRACE(r);
        const int row = titulos + static_cast<int>(r);
        const std::string fecha = informe[r][3];  // "2025-03-05"
        EXPECT_EQ(Quenda::Testing::CellText(hoja, row, 0),
                  fecha.substr(8, 2) + "/" + fecha.substr(5, 2) + "/" + fecha.substr(0, 4));
        EXPECT_EQ(Quenda::Testing::CellText(hoja, row, 1), informe[r][4]);
        EXPECT_EQ(Quenda::Testing::CellText(hoja, row, 2), informe[r][5]);
        if (informe[r][5] == "DROP JUMP") {
            EXPECT_EQ(Quenda::Testing::CellText(hoja, row, 11), "-");
        } else {
            EXPECT_NEAR(std::stod(Quenda::Testing::CellText(hoja, row, 11)), Number(informe[r][18]), 0.5);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Zones, FiguresEndToEnd,
                         ::testing::Values("America/Argentina/Buenos_Aires", "Pacific/Auckland"),
                         [](const auto& info) {
                             std::string name = info.param;
                             for (char& c : name) {
                                 if (c == '/') c = '_';
                             }
                             return name;
                         });

}  // namespace
