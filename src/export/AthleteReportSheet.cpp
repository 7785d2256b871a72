// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/AthleteReportSheet.h"

#include <cmath>
#include <exception>
#include <optional>
#include <stdexcept>
#include <utility>

#include "export/ExportFile.h"
#include "export/FAExportExcel.h"
#include "export/FAExportExcelEntrenamiento.h"
#include "export/JumpCsv.h"
#include "figures/PowerEstimate.h"
#include "figures/ReactiveStrength.h"
#include "platform/locale/Locale.h"
#include "platform/locale/TimeZone.h"
#include "platform/log/Log.h"
#include "records/Consultas.h"
#include "records/Lista.h"
#include "records/Usuario.h"

namespace Quenda {

using Figures::PowerEstimate;
using Models::Entrenamiento;
using Platform::Locale;

namespace {

// Builds one athlete's jump report as a workbook sheet, then writes it to a file and delivers it.
// Share calls FillSheet, which loads the athlete, the list and the jumps, prepares the styles, and
// writes header lines, titles and one row per jump through WriteJump and RowWriter. The Column
// values serve as cell indexes, so their order must match the entries in Titles. An exception
// while filling is logged and ends the export before any file is written.
enum Column { Fecha, Hora, Tipo, Despegue, Secuencia, Test, Vuelo, Contacto, Altura, Q, Rsi, Watts, WattsKg, Comentario };

// The number of entries also sets how many columns the header lines and the merged "no jumps" row
// span.
const std::vector<FAExportExcel::SheetParameters>& Titles() {
    static const std::vector<FAExportExcel::SheetParameters> titles{
        {"FECHA", 3000},
        {"HORA", 2600},
        {"TIPO DE SALTO", 7600},
        {"DESPEGUE", 4000},
        {"SECUENCIA", 3000},
        {"TEST", 2000},
        {"VUELO (ms)", 3000},
        {"CONTACTO (ms)", 3800},
        {"ALTURA (cm)", 3200},
        {"Q", 2200},
        {"RSI", 2200},
        {"POTENCIA ESTIMADA SAYERS (W)", 8000},
        {"POTENCIA ESTIMADA SAYERS (W/kg)", 8800},
        {"COMENTARIO", 8000},
    };
    return titles;
}

// The header lines' 12-point text with its accented capitals needs rows taller than the default.
constexpr short kHeaderPoints = 12;
constexpr float kHeaderRowPoints = 17.0f;

// Treats absent and empty text alike, so neither produces a header line or a blank take-off cell.
bool Filled(const std::optional<std::string>& text) { return text.has_value() && !text->empty(); }

// The figure as shown in its number format, so that sums in a spreadsheet match what is read.
double Shown(double value, int places) {
    // With 2 places, 31.4159 is scaled to 3141.59, rounded to 3142 and stored as 31.42. Halves
    // round away from zero.
    const double scale = std::pow(10.0, places);
    return std::round(value * scale) / scale;
}

// The cell styles of the rows: text, and one per number format.
struct Styles {
    const Platform::CellStyle* text;
    const Platform::CellStyle* whole;
    const Platform::CellStyle* oneDecimal;
    const Platform::CellStyle* twoDecimals;
};

// Keeps references to the row and the styles, so both must outlive it; a new writer is made for
// each row.
class RowWriter {
public:
    RowWriter(Platform::Row& row, const Styles& styles) : _row(row), _styles(styles) {}

    void Text(int column, const std::string& text) {
        Platform::Cell& cell = _row.CreateCell(column);
        cell.SetCellValue(text);
        cell.SetCellStyle(*_styles.text);
    }
    // A figure shown with `places` decimals (0 to 2); "-" where it is not defined.
    void Number(int column, std::optional<double> value, int places) {
        // Infinity and NaN are treated like an absent value and become a text cell, so no
        // meaningless number enters a sum.
        if (!value || !std::isfinite(*value)) {
            Text(column, "-");
            return;
        }
        Platform::Cell& cell = _row.CreateCell(column);
        cell.SetCellValue(Shown(*value, places));
        // A count other than 0 or 1 falls to the two-decimal style, so a further precision needs a
        // style of its own here.
        cell.SetCellStyle(places == 0 ? *_styles.whole : places == 1 ? *_styles.oneDecimal : *_styles.twoDecimals);
    }

private:
    Platform::Row& _row;
    const Styles& _styles;
};

// `value` is computed by the caller even when `defined` is false, so it must be an expression that
// can be evaluated in both cases.
std::optional<double> Defined(bool defined, double value) { return defined ? std::optional(value) : std::nullopt; }

void WriteJump(RowWriter& row, const Entrenamiento& e, int position, double peso) {
    // The date and time cells share this one conversion, so a run close to midnight shows a day
    // and an hour that belong together.
    const Platform::DateTime local = Platform::TimeZone::ToLocal(e.Fecha);
    row.Text(Fecha, Locale::FormatDateTime(local, "dd/MM/yyyy"));
    row.Text(Hora, Locale::FormatDateTime(local, "HH:mm:ss"));
    row.Text(Tipo, e.TipoSalto);
    row.Text(Despegue, Filled(e.Despegue) ? *e.Despegue : "-");
    row.Number(Secuencia, position, 0);
    row.Text(Test, e.IsTest ? "Sí" : "No");
    // Times are held in seconds: 0.532 is written as 532.
    row.Number(Vuelo, e.TiempoVuelo * 1000.0, 0);
    // A jump without a contact phase has no contact time, Q or RSI. The standing contact before
    // a repeated-jump test is written as measured, with no figure drawn from it.
    row.Number(Contacto, Defined(e.TiempoContacto > 0.0f, e.TiempoContacto * 1000.0), 0);
    row.Number(Altura, e.Altura, 2);
    row.Number(Q, Defined(e.ContactoEnFiguras(), e.Q), 2);
    row.Number(Rsi, Figures::ReactiveStrength::Rsi(e), 2);
    // The words replace the figures only for a kind the estimate applies to. Other cases go
    // through Number, which writes "-" when there is no estimate.
    if (PowerEstimate::AppliesTo(e.TipoSalto) && !PowerEstimate::HasPeso(peso)) {
        row.Text(Watts, AthleteReportSheet::SinPeso);
        row.Text(WattsKg, AthleteReportSheet::SinPeso);
    } else {
        const std::optional<double> watts = PowerEstimate::SayersWatts(e, peso);
        row.Number(Watts, watts, 0);
        // Divides the unrounded watts: 3500.4 W at 70 kg is 50.0057, stored as 50.0.
        row.Number(WattsKg, watts ? std::optional(*watts / peso) : std::nullopt, 1);
    }
    row.Text(Comentario, e.Comentario.value_or(""));
}

}  // namespace

std::string AthleteReportSheet::Days(const Figures::DayRange& rango) {
    return "del " + Locale::FormatDateTime(rango.first, "dd/MM/yyyy") + " al " +
           Locale::FormatDateTime(rango.last, "dd/MM/yyyy");
}

void AthleteReportSheet::FillSheet(Platform::Workbook& workbook, Platform::Database& db, std::int64_t usuarioId,
                                   const Figures::DayRange& rango) {
    // Looked up before anything is added to the workbook, so an unknown athlete leaves it
    // unchanged.
    const std::optional<Models::Usuario> usuario = Models::Consultas::UsuarioPorID(db, usuarioId);
    if (!usuario) throw std::runtime_error("no existe el usuario " + std::to_string(usuarioId));
    // A missing list is not an error; its header line is simply left out.
    const std::optional<Models::Lista> lista = Models::Consultas::ListaPorID(db, usuario->ListaID);
    const std::vector<Entrenamiento> jumps = JumpCsv::AthleteJumps(db, usuarioId, rango.FromUtc(), rango.ToUtc());

    const std::vector<FAExportExcel::SheetParameters>& titles = Titles();
    const int columns = static_cast<int>(titles.size());
    const Platform::CellStyle& headerStyle = FAExportExcel::GetCellStyle(workbook, Platform::HorizontalAlignment::Left);
    const Platform::Font& regular12 = FAExportExcel::GetFont(workbook, false, kHeaderPoints);
    const Platform::Font& bold12 = FAExportExcel::GetFont(workbook, true, kHeaderPoints);
    Platform::CellStyle& titleStyle = FAExportExcel::GetCellStyle(workbook, Platform::HorizontalAlignment::Center);
    titleStyle.SetFont(FAExportExcel::GetFont(workbook, true, 9));
    const Platform::Font& regular9 = FAExportExcel::GetFont(workbook, false, 9);
    // A null format sets no data format, which is what the text style uses.
    const auto dataStyle = [&](const char* format) -> const Platform::CellStyle& {
        Platform::CellStyle& style = FAExportExcel::GetCellStyle(workbook, Platform::HorizontalAlignment::Center);
        style.SetFont(regular9);
        if (format != nullptr) style.SetDataFormat(workbook.CreateDataFormat(format));
        return style;
    };
    // The calls must follow the field order of Styles, since the fields are filled by position.
    const Styles styles{&dataStyle(nullptr), &dataStyle("0"), &dataStyle("0.0"), &dataStyle("0.00")};

    const std::string fullName = Locale::ToUpper(usuario->Apellido) + ", " + Locale::ToUpper(usuario->Nombre);
    Platform::Sheet& sheet = workbook.CreateSheet(FAExportExcelEntrenamiento::SheetName(fullName));

    const double peso = usuario->Peso;
    // Name, weight and days are present in every report and the other four lines are conditional,
    // so the header has 3 to 7 lines and the rows below must be placed from its size.
    std::vector<std::pair<std::string, std::string>> header{{"USUARIO:", fullName}};
    if (lista) header.emplace_back("LISTA:", Locale::ToUpper(lista->Nombre));
    if (Filled(usuario->FechaNac)) header.emplace_back("FECHA DE NACIMIENTO:", *usuario->FechaNac);
    if (Filled(usuario->Sexo)) header.emplace_back("SEXO:", *usuario->Sexo == "M" ? "Masculino" : "Femenino");
    if (usuario->Altura != 0) header.emplace_back("ALTURA:", std::to_string(usuario->Altura) + " cm");
    // The estimates are from this weight, not from the weight on the day of each jump.
    header.emplace_back("PESO ACTUAL:", PowerEstimate::HasPeso(peso) ? Locale::FormatNumber(usuario->Peso, "G") + " kg"
                                                                     : std::string(SinPeso));
    header.emplace_back("DÍAS:", Days(rango));
    for (std::size_t i = 0; i < header.size(); ++i) {
        const int rowNumber = static_cast<int>(i);
        FAExportExcelEntrenamiento::AddHeaderInformation(
            sheet, headerStyle,
            FAExportExcelEntrenamiento::GetRichTextHeader(header[i].first, header[i].second, regular12, bold12),
            rowNumber, columns);
        // Has to follow AddHeaderInformation, because GetRow needs a row that already exists.
        sheet.GetRow(rowNumber)->SetHeightInPoints(kHeaderRowPoints);
    }

    // Rows count from 0, so the header's size is the first free row: 7 header lines fill rows 0 to
    // 6, the titles go on 7 and the first jump on 8.
    const int titleRow = static_cast<int>(header.size());
    FAExportExcel::DrawTitles(sheet, titleRow, titleStyle, titles);
    FAExportExcel::SetUpPrinting(sheet, titleRow, titles);
    // The titles stay in an empty report, with one message merged across the columns beneath them.
    if (jumps.empty()) {
        RowWriter(sheet.CreateRow(titleRow + 1), styles).Text(Fecha, SinSaltos);
        sheet.AddMergedRegion(Platform::CellRangeAddress{titleRow + 1, titleRow + 1, 0, columns - 1});
        return;
    }
    // The position in the run from 1, for batteries as for series: a battery's stored Secuencia
    // counts from 0.
    std::optional<std::int64_t> run;
    int position = 0;
    for (std::size_t i = 0; i < jumps.size(); ++i) {
        const Entrenamiento& e = jumps[i];
        // Jumps with the same Fecha form one run, which relies on them being adjacent in the list.
        // Dates A, A, B give positions 1, 2, 1; `run` starts empty, so the first jump gets 1.
        position = run == e.Fecha ? position + 1 : 1;
        run = e.Fecha;
        RowWriter row(sheet.CreateRow(titleRow + 1 + static_cast<int>(i)), styles);
        WriteJump(row, e, position, peso);
    }
}

bool AthleteReportSheet::Share(Platform::Database& db, std::int64_t usuarioId, const Figures::DayRange& rango,
                               ExportPanel* panel) {
    Platform::Workbook workbook;
    try {
        FillSheet(workbook, db, usuarioId, rango);
    } catch (const std::exception& failure) {
        Platform::Log::Error(std::string("Exportación Informe cancelada: ") + failure.what());
        return false;
    }
    const std::optional<std::filesystem::path> path = ExportFile::Write(
        ExportFile::Folder(), "Informe", "xls", [&workbook](std::ostream& out) { workbook.Write(out); });
    if (!path) return false;
    // The outcome of the delivery does not reach the caller: true means that the file was written.
    ExportFile::Deliver(*path, panel);
    return true;
}

}  // namespace Quenda
