#pragma once

#include <string>
#include <vector>

#include "analysis/RankingTable.h"
#include "platform/xls/Workbook.h"

namespace Quenda {

class ExportPanel;

// The ranking as a workbook: one sheet "Ranking" with the column titles in bold in row 0 and
// one row per athlete in the order shown; figures are numeric cells, "-" where there is none.
class RankingSheet {
public:
    RankingSheet() = delete;

    static void FillSheet(Platform::Workbook& workbook, const std::vector<Analysis::RankingTable::Row>& rows,
                          const std::string& kindInitials);
    // Writes "Ranking-{ddMMyyyyHHmmss}.xls" into the export folder and delivers it; false
    // (logged) when nothing was written.
    static bool Share(const std::vector<Analysis::RankingTable::Row>& rows, const std::string& kindInitials,
                      ExportPanel* panel);
};

}  // namespace Quenda
