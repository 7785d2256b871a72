// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/FAExportExcel.h"

#include <exception>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "export/ExportFile.h"
#include "platform/log/Log.h"

namespace Quenda {

using Platform::Log;

void FAExportExcel::Awake() {
    FooterActions::Awake();
    // The database component may sit anywhere on the screen, so search from the top.
    Platform::ScreenObject* top = &gameObject();
    while (top->parent() != nullptr) top = top->parent();
    // Replaces any value set earlier, whereas a panel that is already assigned is kept.
    dbManager = top->GetComponentInChildren<DatabaseComponent>(true);
    if (!exportPanel) exportPanel = Platform::ObjectHandle<ExportPanel>(top->GetComponentInChildren<ExportPanel>(true));
}

Platform::Database& FAExportExcel::database() const {
    // Thrown rather than returned as null so that a CreateSheet that asks for the database ends in
    // ShareToExcel's handler, which logs this text after the title.
    if (dbManager == nullptr) throw std::runtime_error("la pantalla no tiene base de datos");
    return dbManager->database();
}

std::filesystem::path FAExportExcel::tempFolder() const { return ExportFile::Folder(); }

std::string FAExportExcel::FileName(const std::string& title, const Platform::DateTime& localTime) {
    return ExportFile::Name(title, localTime, "xls");
}

void FAExportExcel::ShareToExcel(const std::string& title) {
    const std::filesystem::path folder = tempFolder();
    Platform::Workbook workbook;
    try {
        // The workbook is filled in memory before Write is called, so a failure here has no file
        // to clean up.
        CreateSheet(workbook);
    } catch (const std::exception& failure) {
        Log::Error("Exportación " + title + " cancelada: " + failure.what());
        return;
    }
    const std::optional<std::filesystem::path> path =
        ExportFile::Write(folder, title, "xls", [&workbook](std::ostream& out) { workbook.Write(out); });
    if (!path) return;
    ExportFile::Deliver(*path, exportPanel.get());
}

Platform::CellStyle& FAExportExcel::GetCellStyle(Platform::Workbook& workbook, Platform::HorizontalAlignment alignment) {
    // Each call adds another style to the workbook, and the xls format limits how many it can
    // hold. Get a style once and share it among the cells, not once per cell.
    Platform::CellStyle& style = workbook.CreateCellStyle();
    style.SetAlignment(alignment);
    style.SetVerticalAlignment(Platform::VerticalAlignment::Center);
    return style;
}

Platform::Font& FAExportExcel::GetFont(Platform::Workbook& workbook, bool isBold, short size) {
    // Adds a new font on each call too, so reuse the result for all the text that looks the same.
    Platform::Font& font = workbook.CreateFont();
    font.SetBold(isBold);
    font.SetHeightInPoints(size);
    return font;
}

void FAExportExcel::DrawTitles(Platform::Sheet& sheet, int rowNumber, const Platform::CellStyle& boldStyle,
                               const std::vector<SheetParameters>& titles) {
    Platform::Row& row = sheet.CreateRow(rowNumber);
    for (std::size_t c = 0; c < titles.size(); ++c) {
        const int column = static_cast<int>(c);
        // A title's place in the vector is its column number, so the data cells written below must
        // follow the same order. The width applies to the whole column, not just to the title's
        // cell.
        sheet.SetColumnWidth(column, titles[c].width);
        Platform::Cell& cell = row.CreateCell(column);
        cell.SetCellValue(titles[c].title);
        cell.SetCellStyle(boldStyle);
    }
}

void FAExportExcel::SetUpPrinting(Platform::Sheet& sheet, int titleRow, const std::vector<SheetParameters>& titles) {
    // About 90 characters of the default font fit across an upright A4 page between its margins.
    constexpr std::int64_t kUprightWidth = 90 * 256;
    std::int64_t width = 0;
    // The limit is 90 * 256 = 23040 units. Two columns of 8000 add up to 16000 and print upright;
    // a third makes 24000 and turns the page. A sum of exactly 23040 stays upright.
    for (const SheetParameters& title : titles) width += title.width;
    sheet.SetFitToPageWidth(true);
    sheet.SetLandscape(width > kUprightWidth);
    sheet.SetHorizontallyCentered(true);
    // First and last row are the same, so only the row of titles repeats, not the lines above it.
    sheet.SetRepeatingRows(titleRow, titleRow);
}

std::vector<std::int64_t> FAExportExcel::SelectedIds(const std::vector<std::shared_ptr<const BasicItem>>& items) {
    std::vector<std::int64_t> ids;
    // Every item must be non-null, as it is dereferenced unchecked. Order and duplicates are kept,
    // and an empty selection gives an empty list.
    for (const auto& item : items) ids.push_back(item->ID);
    return ids;
}

}  // namespace Quenda
