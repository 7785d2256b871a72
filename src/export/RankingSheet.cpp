// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/RankingSheet.h"

#include <cmath>
#include <exception>
#include <optional>

#include "export/ExportFile.h"
#include "export/FAExportExcel.h"
#include "platform/locale/Locale.h"
#include "platform/log/Log.h"

namespace Quenda {

using Figures::RankingTable;

namespace {

// The sheet keeps its seven columns; the screen's power column is not part of it.
constexpr int kColumns = static_cast<int>(RankingTable::Column::Mejor) + 1;
// One width per column, in the order of RankingTable::Column. If kColumns grows, entries not given
// here become 0, so the widths must be extended with it.
constexpr int kWidths[kColumns] = {9000, 3000, 3000, 3000, 3000, 3000, 4000};
constexpr int kTitleRow = 0;
constexpr int kColumnTitlesRow = 1;
// The title line's 12-point text needs a row taller than the default.
constexpr short kTitlePoints = 12;
constexpr float kTitleRowPoints = 17.0f;

}  // namespace

// With initials "CMJ", group "Sub 18" and a range covering March 2025 this gives "Ranking CMJ de
// Sub 18, del 01/03/2025 al 31/03/2025".
std::string RankingSheet::Title(const std::string& kindInitials, const std::string& grupo,
                                const Figures::DayRange& rango) {
    return "Ranking " + kindInitials + " de " + grupo + ", del " +
           Platform::Locale::FormatDateTime(rango.first, "dd/MM/yyyy") + " al " +
           Platform::Locale::FormatDateTime(rango.last, "dd/MM/yyyy");
}

// Lays out the title in row 0, the column titles in row 1 and the athletes from row 2. The rows
// are written in the order they arrive, so any ranking order must already be set by the caller.
void RankingSheet::FillSheet(Platform::Workbook& workbook, const std::vector<RankingTable::Row>& rows,
                             const std::string& kindInitials, const std::string& grupo,
                             const Figures::DayRange& rango) {
    Platform::CellStyle& headingStyle = FAExportExcel::GetCellStyle(workbook, Platform::HorizontalAlignment::Left);
    headingStyle.SetFont(FAExportExcel::GetFont(workbook, true, kTitlePoints));
    Platform::CellStyle& titleStyle = FAExportExcel::GetCellStyle(workbook, Platform::HorizontalAlignment::Center);
    titleStyle.SetFont(FAExportExcel::GetFont(workbook, true, 10));
    Platform::CellStyle& nameStyle = FAExportExcel::GetCellStyle(workbook, Platform::HorizontalAlignment::Left);
    nameStyle.SetFont(FAExportExcel::GetFont(workbook, false, 10));
    Platform::CellStyle& dataStyle = FAExportExcel::GetCellStyle(workbook, Platform::HorizontalAlignment::Center);
    dataStyle.SetFont(FAExportExcel::GetFont(workbook, false, 10));
    // The format keeps trailing zeros in view, so 31.5 appears as 31.50. It is set on the data
    // style only, as the other styles carry text.
    dataStyle.SetDataFormat(workbook.CreateDataFormat("0.00"));

    Platform::Sheet& sheet = workbook.CreateSheet("Ranking");
    Platform::Row& heading = sheet.CreateRow(kTitleRow);
    heading.SetHeightInPoints(kTitleRowPoints);
    Platform::Cell& headingCell = heading.CreateCell(0);
    headingCell.SetCellValue(Title(kindInitials, grupo, rango));
    headingCell.SetCellStyle(headingStyle);
    // The last column index is inclusive, hence kColumns - 1: the title spans exactly the columns
    // of the table.
    sheet.AddMergedRegion(Platform::CellRangeAddress{kTitleRow, kTitleRow, 0, kColumns - 1});

    std::vector<FAExportExcel::SheetParameters> titles;
    for (int c = 0; c < kColumns; ++c) {
        // The cast relies on the enum values running without gaps from 0 to Mejor. Sheet column,
        // enum value and width index are the same number c.
        titles.emplace_back(RankingTable::Title(static_cast<RankingTable::Column>(c), kindInitials), kWidths[c]);
    }
    FAExportExcel::DrawTitles(sheet, kColumnTitlesRow, titleStyle, titles);
    FAExportExcel::SetUpPrinting(sheet, kColumnTitlesRow, titles);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        Platform::Row& row = sheet.CreateRow(kColumnTitlesRow + 1 + static_cast<int>(r));
        Platform::Cell& name = row.CreateCell(0);
        name.SetCellValue(rows[r].nombre);
        name.SetCellStyle(nameStyle);
        // Starts at 1 because column 0 is the name, written above as left-aligned text.
        for (int c = 1; c < kColumns; ++c) {
            // A figure that is not finite becomes the text "-", since rounding cannot make a
            // number of it. A finite one is scaled, rounded and scaled back: 31.456 becomes
            // 3145.6, then 3146, then 31.46.
            const double value = rows[r].Figure(static_cast<RankingTable::Column>(c));
            Platform::Cell& cell = row.CreateCell(c);
            if (std::isfinite(value)) {
                // Two decimals, as shown; a spreadsheet keeps the number for sorting.
                cell.SetCellValue(std::round(value * 100.0) / 100.0);
            } else {
                cell.SetCellValue("-");
            }
            cell.SetCellStyle(dataStyle);
        }
    }
}

// Returns false if filling the sheet throws a standard exception, which is logged, or if no file
// could be written. True means the file was written and handed to Deliver, whose outcome is not
// reported here.
bool RankingSheet::Share(const std::vector<RankingTable::Row>& rows, const std::string& kindInitials,
                         const std::string& grupo, const Figures::DayRange& rango, ExportPanel* panel) {
    Platform::Workbook workbook;
    try {
        FillSheet(workbook, rows, kindInitials, grupo, rango);
    } catch (const std::exception& failure) {
        Platform::Log::Error(std::string("Exportación Ranking cancelada: ") + failure.what());
        return false;
    }
    const std::optional<std::filesystem::path> path = ExportFile::Write(
        ExportFile::Folder(), "Ranking", "xls", [&workbook](std::ostream& out) { workbook.Write(out); });
    // Without a path there is nothing to deliver, so the panel is not touched.
    if (!path) return false;
    ExportFile::Deliver(*path, panel);
    return true;
}

}  // namespace Quenda
