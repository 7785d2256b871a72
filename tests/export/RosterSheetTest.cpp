// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "export/ExportFixture.h"
#include "export/FAExportExcelUsuarios.h"
#include "platform/xls/Workbook.h"

namespace Quenda {
namespace {

using nlohmann::json;
using Platform::Workbook;

// Checks the athletes' sheet that FAExportExcelUsuarios::FillSheet builds from stored rows. Export
// fills a new Workbook from the fixture's database, lets the reader write it and read it back,
// keeps the full result in `view` and returns its first sheet. Row turns one sheet row into text
// for comparison. Formats and gnumeric's reading lie outside the sheet, so code that uses `view`
// has to come after Export. The last test calls FillSheet directly because it expects an exception
// and then inspects the workbook itself.
class RosterSheetTest : public Testing::ExportFixture {
protected:
    json Export(const std::vector<std::int64_t>& selected, bool gnumeric = false) {
        Workbook book;
        FAExportExcelUsuarios::FillSheet(book, *db, selected);
        view = reader->Read(book, gnumeric);
        return view["sheets"][0];
    }
    static std::vector<std::string> Row(const json& sheet, int row) {
        std::vector<std::string> values;
        // One column more than the eight titles is read, so the closing "" in the expected rows
        // shows that nothing follows OBSERVACIÓN.
        for (int c = 0; c < 9; ++c) values.push_back(Testing::ValueAt(sheet, row, c));
        return values;
    }
    json view;
};

TEST_F(RosterSheetTest, AthletesOfTheSelectedListsInOneOrder) {
    const std::int32_t juveniles = AddLista("Juveniles");
    const std::int32_t cadetes = AddLista("Cadetes");
    const std::int32_t otra = AddLista("Otra");
    Models::Usuario luis;
    luis.ListaID = juveniles;
    luis.Apellido = "Pérez";
    luis.Nombre = "Luis";
    luis.FechaNac = "7/4/2008";
    luis.Sexo = "M";
    luis.Altura = 181;
    luis.Equipo = "Club Norte";
    luis.Observacion = "Lesión leve";
    AddUsuario(luis);
    // Eva sorts before the others, so a failing list filter would shift the rows below as well as
    // raise the row count.
    AddUsuario(otra, "Abad", "Eva");
    Models::Usuario ana;
    ana.ListaID = cadetes;
    ana.Apellido = "Pérez";
    ana.Nombre = "Ana";
    ana.Sexo = "F";
    ana.FechaNac = "";
    ana.Equipo = "";
    AddUsuario(ana);
    // Only list, surname and name are given here; the remaining columns must read "-".
    AddUsuario(cadetes, "Ávila", "José");
    AddUsuario(juveniles, "de la Fuente", "marta");

    // Juveniles is passed first, yet the lists alternate in the result: athletes are ordered
    // across lists, not list by list.
    const json sheet = Export({juveniles, cadetes}, true);
    EXPECT_EQ(sheet["name"], "Usuarios");
    EXPECT_EQ(Row(sheet, 0), (std::vector<std::string>{"APELLIDO", "NOMBRE", "LISTA", "FECHA DE NACIMIENTO", "SEXO",
                                                       "ALTURA", "EQUIPO", "OBSERVACIÓN", ""}));
    // Pairs that start with a string become a JSON object, so the column indexes are text keys.
    const json widths = {{"0", 8000}, {"1", 8000}, {"2", 8000}, {"3", 8000},
                         {"4", 3000}, {"5", 3000}, {"6", 8000}, {"7", 10000}};
    EXPECT_EQ(sheet["widths"], widths);
    // Collation puts Á with A and lower-case "de" before "P"; names stay as stored.
    EXPECT_EQ(Row(sheet, 1), (std::vector<std::string>{"Ávila", "José", "Cadetes", "-", "-", "-", "-", "-", ""}));
    EXPECT_EQ(Row(sheet, 2), (std::vector<std::string>{"de la Fuente", "marta", "Juveniles", "-", "-", "-", "-", "-", ""}));
    // Both surnames are Pérez, so the first name decides: Ana precedes Luis although she was added
    // later.
    EXPECT_EQ(Row(sheet, 3), (std::vector<std::string>{"Pérez", "Ana", "Cadetes", "-", "F", "-", "-", "-", ""}));
    EXPECT_EQ(Row(sheet, 4), (std::vector<std::string>{"Pérez", "Luis", "Juveniles", "7/4/2008", "M", "181",
                                                       "Club Norte", "Lesión leve", ""}));
    EXPECT_EQ(sheet["nrows"], 5) << "Eva's list was not selected";
    EXPECT_TRUE(sheet["merged"].empty());
    // The height is a text cell too, so "181" above is the stored string and not a converted
    // number.
    for (const auto& cell : sheet["cells"]) EXPECT_EQ(cell["t"], "text") << cell;

    // The title row and Luis's row are compared at column 5, ALTURA: alignment and size agree,
    // only the bold differs.
    for (const auto& [row, bold] : {std::pair{0, true}, std::pair{4, false}}) {
        const json format = FormatAt(view, row, 5);
        EXPECT_EQ(format["h"], 2);
        EXPECT_EQ(format["v"], 1);
        EXPECT_EQ(Font(view, format["font"].get<int>())["bold"], bold);
        EXPECT_EQ(Font(view, format["font"].get<int>())["points"], 9.0);
    }
    EXPECT_EQ(view["gnumeric"]["rc"], 0);
    EXPECT_NE(view["gnumeric"]["csv"][0].get<std::string>().find("Pérez,Luis,Juveniles,7/4/2008,M,181"),
              std::string::npos)
        << view["gnumeric"]["csv"][0];
}

TEST_F(RosterSheetTest, AnEmptyListGivesOnlyTheTitleRow) {
    const json sheet = Export({AddLista("Vacía")});
    EXPECT_EQ(sheet["nrows"], 1);
    EXPECT_EQ(Testing::ValueAt(sheet, 0, 7), "OBSERVACIÓN");
}

TEST_F(RosterSheetTest, AnAthleteWithoutItsListEndsTheExport) {
    // No list was added in this test, so ListaID 42 points at nothing.
    AddUsuario(42, "Sin", "Lista");
    Workbook book;
    EXPECT_THROW(FAExportExcelUsuarios::FillSheet(book, *db, {42}), std::runtime_error);
    // The exception must come before a sheet is added, leaving the workbook empty.
    EXPECT_EQ(book.GetNumberOfSheets(), 0);
}

}  // namespace
}  // namespace Quenda
