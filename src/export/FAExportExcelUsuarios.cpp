// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/FAExportExcelUsuarios.h"

#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>

#include "platform/locale/Collation.h"
#include "records/Lista.h"
#include "records/Usuario.h"

namespace Quenda {

namespace {

// Builds a one-sheet roster: the athletes of the selected lists, one row each, sorted by surname
// and then name across all lists. CreateSheet passes the workbook, the database and the selected
// IDs to FillSheet, which reads and checks the records before it creates the sheet, so a failed
// check leaves no half-filled sheet behind. Optional texts go through OrDash, which turns an
// absent or empty one into "-".
std::string OrDash(const std::optional<std::string>& text) { return text.has_value() && !text->empty() ? *text : "-"; }

}  // namespace

// The order is the column order: the values array in FillSheet lists its eight texts in this same
// order, and the bound of the cell loop there must change together with this table.
const std::vector<FAExportExcel::SheetParameters> FAExportExcelUsuarios::SHEET_TITLES{
    {"APELLIDO", 8000}, {"NOMBRE", 8000}, {"LISTA", 8000},  {"FECHA DE NACIMIENTO", 8000},
    {"SEXO", 3000},     {"ALTURA", 3000}, {"EQUIPO", 8000}, {"OBSERVACIÓN", 10000},
};

void FAExportExcelUsuarios::FillSheet(Platform::Workbook& workbook, Platform::Database& database,
                                      const std::vector<std::int64_t>& selectedIds) {
    // The set drops repeated IDs, so a list selected twice still gives each athlete one row.
    const std::set<std::int64_t> ids(selectedIds.begin(), selectedIds.end());
    std::map<std::int64_t, Models::Lista> listas;
    for (Models::Lista& lista : database.readAll<Models::Lista>()) {
        if (ids.contains(lista.ID)) listas.emplace(lista.ID, std::move(lista));
    }
    std::vector<Models::Usuario> usuarios;
    for (Models::Usuario& usuario : database.readAll<Models::Usuario>()) {
        if (ids.contains(usuario.ListaID)) usuarios.push_back(std::move(usuario));
    }
    Platform::SortByText(
        usuarios, [](const Models::Usuario& u) -> const std::string& { return u.Apellido; },
        [](const Models::Usuario& u) -> const std::string& { return u.Nombre; });
    // Done before any sheet exists, and it guarantees that listas.at below finds an entry for each
    // athlete.
    for (const Models::Usuario& usuario : usuarios) {
        if (!listas.contains(usuario.ListaID)) {
            throw std::runtime_error("el usuario " + std::to_string(usuario.ID) + " no tiene lista");
        }
    }

    Platform::CellStyle& titleStyle = GetCellStyle(workbook, Platform::HorizontalAlignment::Center);
    titleStyle.SetFont(GetFont(workbook, true, 9));
    Platform::CellStyle& dataStyle = GetCellStyle(workbook, Platform::HorizontalAlignment::Center);
    dataStyle.SetFont(GetFont(workbook, false, 9));

    Platform::Sheet& sheet = workbook.CreateSheet(SheetTitle);
    DrawTitles(sheet, 0, titleStyle, SHEET_TITLES);
    SetUpPrinting(sheet, 0, SHEET_TITLES);
    for (std::size_t i = 0; i < usuarios.size(); ++i) {
        const Models::Usuario& u = usuarios[i];
        // Every value is written as text, the height included; a height of 0 counts as not
        // entered.
        const std::string values[] = {
            u.Apellido,          u.Nombre,       listas.at(u.ListaID).Nombre,
            OrDash(u.FechaNac),  OrDash(u.Sexo), u.Altura == 0 ? "-" : std::to_string(u.Altura),
            OrDash(u.Equipo),    OrDash(u.Observacion),
        };
        // Row 0 holds the titles, so athlete i goes to row i + 1.
        Platform::Row& row = sheet.CreateRow(static_cast<int>(i) + 1);
        for (int c = 0; c < 8; ++c) {
            Platform::Cell& cell = row.CreateCell(c);
            cell.SetCellValue(values[c]);
            cell.SetCellStyle(dataStyle);
        }
    }
}

void FAExportExcelUsuarios::CreateSheet(Platform::Workbook& workbook) { FillSheet(workbook, database(), SelectedIds()); }

}  // namespace Quenda
