#include "export/RankingSheet.h"

#include <cmath>
#include <exception>
#include <optional>
#include <sstream>

#include "export/ExportFile.h"
#include "export/FAExportExcel.h"
#include "platform/log/Log.h"

namespace Quenda {

using Analysis::RankingTable;

namespace {

constexpr int kWidths[RankingTable::ColumnCount] = {9000, 3000, 3000, 3000, 3000, 3000, 4000};

}  // namespace

void RankingSheet::FillSheet(Platform::Workbook& workbook, const std::vector<RankingTable::Row>& rows,
                             const std::string& kindInitials) {
    Platform::CellStyle& titleStyle = FAExportExcel::GetCellStyle(workbook, Platform::HorizontalAlignment::Center);
    titleStyle.SetFont(FAExportExcel::GetFont(workbook, true, 10));
    Platform::CellStyle& nameStyle = FAExportExcel::GetCellStyle(workbook, Platform::HorizontalAlignment::Left);
    nameStyle.SetFont(FAExportExcel::GetFont(workbook, false, 10));
    Platform::CellStyle& dataStyle = FAExportExcel::GetCellStyle(workbook, Platform::HorizontalAlignment::Center);
    dataStyle.SetFont(FAExportExcel::GetFont(workbook, false, 10));

    Platform::Sheet& sheet = workbook.CreateSheet("Ranking");
    std::vector<FAExportExcel::SheetParameters> titles;
    for (int c = 0; c < RankingTable::ColumnCount; ++c) {
        titles.emplace_back(RankingTable::Title(static_cast<RankingTable::Column>(c), kindInitials), kWidths[c]);
    }
    FAExportExcel::DrawTitles(sheet, 0, titleStyle, titles);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        Platform::Row& row = sheet.CreateRow(static_cast<int>(r) + 1);
        Platform::Cell& name = row.CreateCell(0);
        name.SetCellValue(rows[r].nombre);
        name.SetCellStyle(nameStyle);
        for (int c = 1; c < RankingTable::ColumnCount; ++c) {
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

bool RankingSheet::Share(const std::vector<RankingTable::Row>& rows, const std::string& kindInitials,
                         ExportPanel* panel) {
    std::ostringstream bytes;
    try {
        Platform::Workbook workbook;
        FillSheet(workbook, rows, kindInitials);
        workbook.Write(bytes);
    } catch (const std::exception& failure) {
        Platform::Log::Error(std::string("Exportación Ranking cancelada: ") + failure.what());
        return false;
    }
    const std::optional<std::filesystem::path> path = ExportFile::Write(ExportFile::Folder(), "Ranking", "xls", bytes.view());
    if (!path) return false;
    ExportFile::Deliver(*path, panel);
    return true;
}

}  // namespace Quenda
