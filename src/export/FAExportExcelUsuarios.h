// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "export/FAExportExcel.h"
#include "platform/db/Database.h"

namespace Quenda {

// The export of the list of lists: one sheet "Usuarios" with a title row and one row per
// athlete of the selected lists, all lists mixed in one order by surname, then name.
class FAExportExcelUsuarios : public FAExportExcel {
public:
    static constexpr const char* SheetTitle = "Usuarios";
    static const std::vector<SheetParameters> SHEET_TITLES;

    // The roster of the lists whose IDs are selectedIds. Throws std::runtime_error when an
    // athlete of a selected list has no list record.
    static void FillSheet(Platform::Workbook& workbook, Platform::Database& database,
                          const std::vector<std::int64_t>& selectedIds);

protected:
    void CreateSheet(Platform::Workbook& workbook) override;
};

}  // namespace Quenda
