// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "export/FAExportExcel.h"
#include "platform/db/Database.h"
#include "platform/xls/RichTextString.h"

namespace Quenda {

// The export of the saved-runs list: one sheet for the current athlete (settings key
// "Usuario") with the athlete's data as header lines, a title row, and one block of rows per
// selected run, one row per jump, beside them the values of the whole run.
class FAExportExcelEntrenamiento : public FAExportExcel {
public:
    static constexpr const char* UsuarioKey = "Usuario";

    // label + " " + value, the label in boldFont and the value in normalFont; the space
    // between them keeps the cell's font.
    static Platform::RichTextString GetRichTextHeader(const std::string& title, const std::string& value,
                                                      const Platform::Font& normalFont,
                                                      const Platform::Font& boldFont);
    // Writes the line into cell 0 of row rowNumber, merged over columns 0 to colLenght - 1.
    static void AddHeaderInformation(Platform::Sheet& sheet, const Platform::CellStyle& titleStyle,
                                     const Platform::RichTextString& richText, int rowNumber, int colLenght);

    // The sheet of the runs named by the selected rows (each the ID of a run's first jump; a
    // run is that jump's athlete and Fecha), for athlete usuarioId. Throws std::runtime_error
    // when the athlete, the athlete's list or every selected run is missing.
    static void FillSheet(Platform::Workbook& workbook, Platform::Database& database,
                          const std::vector<std::int64_t>& selectedIds, std::int64_t usuarioId);

    // The name as a sheet may hold it: each of : \ / ? * [ ] becomes "_", apostrophes at
    // either end are dropped and the name is cut to 31 characters.
    static std::string SheetName(const std::string& name);

protected:
    void CreateSheet(Platform::Workbook& workbook) override;
};

}  // namespace Quenda
