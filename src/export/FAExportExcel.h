// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "lists/FooterActions.h"
#include "export/ExportPanel.h"
#include "shell/DatabaseComponent.h"
#include "platform/locale/DateTime.h"
#include "platform/xls/Workbook.h"

namespace Quenda {

// Base of the workbook exports: a footer action under a database list that, when pressed,
// fills a new Excel 97-2003 workbook from the selected rows, writes it into tempFolder and
// hands the file to the share sheet. The concrete exporter fills the workbook in CreateSheet;
// anything it throws ends the export before a file exists.
class FAExportExcel : public FooterActions {
public:
    // One column of a title row; the width is in 1/256 of a character of the default font.
    struct SheetParameters {
        std::string title;
        std::int32_t width;

        SheetParameters(std::string title, std::int32_t width) : title(std::move(title)), width(width) {}
    };

    DatabaseComponent* dbManager = nullptr;
    // The screen's export panel, found when the component is created; none: no panel is shown.
    Platform::ObjectHandle<ExportPanel> exportPanel;

    // The folder that receives the workbooks, created when missing: the cache folder (the
    // data folder's "Temp" on Windows).
    std::filesystem::path tempFolder() const;

    // The button's press handler. The file is written whole under a temporary name and
    // renamed into place, then shared and shown on the export panel; any failure leaves no
    // file, shares nothing and is logged.
    void ShareToExcel(const std::string& title);

    // "{title}-{ddMMyyyyHHmmss}.xls" of a local date and time, in ASCII digits.
    static std::string FileName(const std::string& title, const Platform::DateTime& localTime);

    static Platform::CellStyle& GetCellStyle(Platform::Workbook& workbook, Platform::HorizontalAlignment alignment);
    static Platform::Font& GetFont(Platform::Workbook& workbook, bool isBold, short size);
    static void DrawTitles(Platform::Sheet& sheet, int rowNumber, const Platform::CellStyle& boldStyle,
                           const std::vector<SheetParameters>& titles);
    // The sheet prints one page wide, as many pages tall as it takes, centred, with the row of
    // column titles at the top of every page; landscape when its columns are wider than an A4
    // page held upright.
    static void SetUpPrinting(Platform::Sheet& sheet, int titleRow, const std::vector<SheetParameters>& titles);

    // The IDs of the items of the rows selected at the last check, in the list's order.
    std::vector<std::int64_t> SelectedIds() const { return SelectedIds(selectedItems); }
    static std::vector<std::int64_t> SelectedIds(const std::vector<std::shared_ptr<const BasicItem>>& items);

protected:
    void Awake() override;
    // Adds the exporter's sheet to the workbook and fills it; throws to end the export.
    virtual void CreateSheet(Platform::Workbook& workbook) = 0;

    // The screen's database; throws when the screen has none.
    Platform::Database& database() const;
};

}  // namespace Quenda
