// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "figures/DayRange.h"
#include "platform/db/Database.h"
#include "platform/xls/Workbook.h"

namespace Quenda {

class ExportPanel;

// The one-athlete report as a workbook: one sheet named after the athlete with the athlete's
// data as header lines (name, group, birth date, sex, height, the weight as stored now and the
// days of the report), a row of column titles in bold and one row per jump of every run saved
// in the days, series and batteries, in date order (JumpCsv::AthleteJumps): local date and time
// in the current zone, kind, take-off, position in the run, whether the run is a battery, flight
// and contact (ms), height (cm), Q and RSI where the jump has a contact phase, and the Sayers
// peak power estimate in W and W/kg from the weight now for the kinds without contact. Figures
// are numeric cells in the sheet's number formats; "-" where a figure is not defined, "sin peso"
// for an estimate of an athlete without a weight. The sheet prints one page wide with the
// column titles on every page.
class AthleteReportSheet {
public:
    AthleteReportSheet() = delete;

    static constexpr const char* SinPeso = "sin peso";
    static constexpr const char* SinSaltos = "Sin saltos en estos días";

    // Throws std::runtime_error when the athlete does not exist.
    static void FillSheet(Platform::Workbook& workbook, Platform::Database& db, std::int64_t usuarioId,
                          const Figures::DayRange& rango);
    // "del 01/03/2025 al 05/03/2025".
    static std::string Days(const Figures::DayRange& rango);
    // Writes "Informe-{ddMMyyyyHHmmss}.xls" into the export folder and delivers it; false
    // (logged) when nothing was written.
    static bool Share(Platform::Database& db, std::int64_t usuarioId, const Figures::DayRange& rango,
                      ExportPanel* panel);
};

}  // namespace Quenda
