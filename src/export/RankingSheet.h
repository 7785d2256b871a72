// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "figures/DayRange.h"
#include "figures/RankingTable.h"
#include "platform/xls/Workbook.h"

namespace Quenda {

class ExportPanel;

// The ranking as a workbook: one sheet "Ranking" with a title line naming the group and its days
// in row 0, the column titles in bold in row 1 and one row per athlete in the order shown;
// figures are numeric cells shown with two decimals, "-" where there is none. The sheet prints
// one page wide with the column titles on every page.
class RankingSheet {
public:
    RankingSheet() = delete;

    static void FillSheet(Platform::Workbook& workbook, const std::vector<Figures::RankingTable::Row>& rows,
                          const std::string& kindInitials, const std::string& grupo, const Figures::DayRange& rango);
    // "Ranking CMJ de Juveniles, del 01/03/2024 al 05/03/2024".
    static std::string Title(const std::string& kindInitials, const std::string& grupo, const Figures::DayRange& rango);
    // Writes "Ranking-{ddMMyyyyHHmmss}.xls" into the export folder and delivers it; false
    // (logged) when nothing was written.
    static bool Share(const std::vector<Figures::RankingTable::Row>& rows, const std::string& kindInitials,
                      const std::string& grupo, const Figures::DayRange& rango, ExportPanel* panel);
};

}  // namespace Quenda
