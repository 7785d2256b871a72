#include "export/FAExportExcelEntrenamiento.h"

#include <algorithm>
#include <optional>
#include <set>
#include <stdexcept>
#include <utility>

#include "platform/locale/Locale.h"
#include "platform/settings/SettingsStore.h"
#include "platform/xls/Utf16.h"
#include "records/Consultas.h"
#include "records/DateTimeExtend.h"
#include "records/Entrenamiento.h"
#include "records/Lista.h"
#include "records/TestResult.h"
#include "records/Usuario.h"

namespace Quenda {

using Models::Entrenamiento;
using Platform::CellRangeAddress;
using Platform::Locale;

namespace {

constexpr std::size_t kMaxSheetName = 31;

bool Filled(const std::optional<std::string>& text) { return text.has_value() && !text->empty(); }

std::string OrDash(const std::optional<std::string>& text) { return Filled(text) ? *text : "-"; }

// A run: the jumps of one athlete saved at one moment.
struct Grupo {
    std::int64_t fecha;
    std::int64_t usuarioId;
    std::vector<Entrenamiento> saltos;
};

std::vector<Grupo> SelectGroups(Platform::Database& database, const std::vector<std::int64_t>& selectedIds) {
    // Fecha alone is not unique: two athletes' runs may be saved in the same second.
    std::set<std::pair<std::int64_t, std::int64_t>> runs;
    for (const std::int64_t id : std::set<std::int64_t>(selectedIds.begin(), selectedIds.end())) {
        if (const auto head = Models::Consultas::SaltoPorID(database, id)) runs.emplace(head->Fecha, head->UsuarioID);
    }
    std::vector<Grupo> groups;
    for (const auto& [fecha, usuarioId] : runs) {
        std::vector<Entrenamiento> saltos = Models::Consultas::SaltosDeCorrida(database, usuarioId, fecha);
        if (!saltos.empty()) groups.push_back({fecha, usuarioId, std::move(saltos)});
    }
    return groups;
}

std::vector<FAExportExcel::SheetParameters> Titles(const Entrenamiento& first) {
    std::vector<FAExportExcel::SheetParameters> titles{
        {"TIPO DE SALTO", 8000}, {"SECUENCIA", 5000}, {"PISO", 2200}, {"VUELO", 3000}, {"ALTURA", 3000},
        {"VELOCIDAD", 3000},     {"Q", 3000},         {"FECHA", 5000}, {"HORA", 5000},
    };
    if (first.IsTest) {
        titles.insert(titles.end(), {{"MEJOR SJ", 5000},
                                     {"MEJOR CMJ", 5000},
                                     {"MEJOR ABK", 5000},
                                     {"INDICE DE ELASTICIDAD", 8000},
                                     {"INDICE DE ELASTICIDAD (%)", 8000},
                                     {"INDICE DE UTILIZACION DE BRAZO", 8000},
                                     {"INDICE DE UTILIZACION DE BRAZO (%)", 8000}});
    } else {
        titles.emplace_back("DESPEGUE", 8000);
        if (first.TipoSalto == FAExportExcelEntrenamiento::DropJump) titles.emplace_back("COMENTARIO", 10000);
    }
    return titles;
}

std::vector<std::string> GroupValues(const Grupo& group) {
    const Platform::DateTime local = DateTimeExtend::UnixTimestampToDateTime(group.fecha);
    std::vector<std::string> values{Locale::FormatDateTime(local, "dd/MM/yyyy"),
                                    Locale::FormatDateTime(local, "hh:mm tt")};
    const Entrenamiento& first = group.saltos.front();
    if (first.IsTest) {
        Models::TestResult result;
        Entrenamiento::GetTestResult(group.saltos, result);
        for (const float best : {result.sj, result.cmj, result.abk}) values.push_back(Locale::FormatNumber(best, "0.00"));
        for (const float index : {result.ie, result.ie_p, result.iub, result.iub_p}) {
            values.push_back(Locale::FormatNumber(index, "0"));
        }
    } else {
        values.push_back(OrDash(first.Despegue));
        if (first.TipoSalto == FAExportExcelEntrenamiento::DropJump) values.push_back(OrDash(first.Comentario));
    }
    return values;
}

void TextCell(Platform::Row& row, int column, const std::string& text, const Platform::CellStyle& style) {
    Platform::Cell& cell = row.CreateCell(column);
    cell.SetCellValue(text);
    cell.SetCellStyle(style);
}

// Writes one run from row firstRow on.
void WriteGroup(Platform::Sheet& sheet, const Grupo& group, int firstRow, const Platform::CellStyle& style) {
    const std::vector<Entrenamiento>& saltos = group.saltos;
    const int n = static_cast<int>(saltos.size());
    int stretchStart = firstRow;
    for (int j = 0; j < n; ++j) {
        const Entrenamiento& e = saltos[static_cast<std::size_t>(j)];
        const int rowIndex = firstRow + j;
        Platform::Row& row = sheet.CreateRow(rowIndex);
        if (j == 0 || saltos[static_cast<std::size_t>(j - 1)].TipoSalto != e.TipoSalto) {
            TextCell(row, 0, e.TipoSalto, style);
            stretchStart = rowIndex;
        }
        if (j + 1 == n || saltos[static_cast<std::size_t>(j + 1)].TipoSalto != e.TipoSalto) {
            sheet.AddMergedRegion(CellRangeAddress{stretchStart, rowIndex, 0, 0});
        }
        Platform::Cell& position = row.CreateCell(1);
        position.SetCellValue(static_cast<double>(j + 1));
        position.SetCellStyle(style);
        TextCell(row, 2, Locale::FormatNumber(e.TiempoContacto * 1000.0f, "0"), style);
        TextCell(row, 3, Locale::FormatNumber(e.TiempoVuelo * 1000.0f, "0"), style);
        TextCell(row, 4, Locale::FormatNumber(e.Altura, "0.00"), style);
        TextCell(row, 5, Locale::FormatNumber(e.Velocidad, "0.00"), style);
        TextCell(row, 6, Locale::FormatNumber(e.Q, "0.00"), style);
    }
    const std::vector<std::string> values = GroupValues(group);
    Platform::Row& first = *sheet.GetRow(firstRow);
    for (std::size_t k = 0; k < values.size(); ++k) {
        const int column = 7 + static_cast<int>(k);
        TextCell(first, column, values[k], style);
        sheet.AddMergedRegion(CellRangeAddress{firstRow, firstRow + n - 1, column, column});
    }
}

// Length in the workbook's units (UTF-16) of the UTF-8 sequence led by `lead`, and its bytes.
std::pair<std::size_t, std::size_t> CharacterSize(unsigned char lead) {
    if (lead >= 0xF0) return {4, 2};
    if (lead >= 0xE0) return {3, 1};
    if (lead >= 0xC0) return {2, 1};
    return {1, 1};
}

}  // namespace

Platform::RichTextString FAExportExcelEntrenamiento::GetRichTextHeader(const std::string& title,
                                                                       const std::string& value,
                                                                       const Platform::Font& normalFont,
                                                                       const Platform::Font& boldFont) {
    Platform::RichTextString text(title + " " + value);
    const int labelLength = static_cast<int>(Platform::Utf16::FromUtf8(title).size());
    text.ApplyFont(0, labelLength, boldFont);
    text.ApplyFont(labelLength + 1, text.length(), normalFont);
    return text;
}

void FAExportExcelEntrenamiento::AddHeaderInformation(Platform::Sheet& sheet, const Platform::CellStyle& titleStyle,
                                                      const Platform::RichTextString& richText, int rowNumber,
                                                      int colLenght) {
    Platform::Cell& cell = sheet.CreateRow(rowNumber).CreateCell(0);
    cell.SetCellValue(richText);
    sheet.AddMergedRegion(CellRangeAddress{rowNumber, rowNumber, 0, colLenght - 1});
    cell.SetCellStyle(titleStyle);
}

std::string FAExportExcelEntrenamiento::SheetName(const std::string& name) {
    std::string cleaned;
    for (const char c : name) {
        const bool forbidden = c == ':' || c == '\\' || c == '/' || c == '?' || c == '*' || c == '[' || c == ']';
        cleaned.push_back(forbidden ? '_' : c);
    }
    const auto first = cleaned.find_first_not_of('\'');
    if (first == std::string::npos) return "_";
    cleaned.erase(0, first);
    // Cut whole characters only, never inside a UTF-8 sequence.
    std::size_t bytes = 0;
    std::size_t units = 0;
    while (bytes < cleaned.size()) {
        const auto [length, width] = CharacterSize(static_cast<unsigned char>(cleaned[bytes]));
        if (units + width > kMaxSheetName) break;
        bytes = std::min(cleaned.size(), bytes + length);
        units += width;
    }
    cleaned.resize(bytes);
    while (!cleaned.empty() && cleaned.back() == '\'') cleaned.pop_back();
    return cleaned;
}

void FAExportExcelEntrenamiento::FillSheet(Platform::Workbook& workbook, Platform::Database& database,
                                           const std::vector<std::int64_t>& selectedIds, std::int64_t usuarioId) {
    const std::vector<Grupo> groups = SelectGroups(database, selectedIds);
    const std::optional<Models::Usuario> usuario = Models::Consultas::UsuarioPorID(database, usuarioId);
    if (!usuario) throw std::runtime_error("no existe el usuario " + std::to_string(usuarioId));
    const std::optional<Models::Lista> lista = Models::Consultas::ListaPorID(database, usuario->ListaID);
    if (!lista) throw std::runtime_error("no existe la lista " + std::to_string(usuario->ListaID));
    if (groups.empty()) throw std::runtime_error("ninguno de los entrenamientos elegidos existe");

    const std::vector<SheetParameters> titles = Titles(groups.front().saltos.front());
    const int columns = static_cast<int>(titles.size());

    const Platform::CellStyle& headerStyle = GetCellStyle(workbook, Platform::HorizontalAlignment::Left);
    const Platform::Font& regular12 = GetFont(workbook, false, 12);
    const Platform::Font& bold12 = GetFont(workbook, true, 12);
    Platform::CellStyle& titleStyle = GetCellStyle(workbook, Platform::HorizontalAlignment::Center);
    titleStyle.SetFont(GetFont(workbook, true, 9));
    Platform::CellStyle& dataStyle = GetCellStyle(workbook, Platform::HorizontalAlignment::Center);
    dataStyle.SetFont(GetFont(workbook, false, 9));

    const std::string fullName = Locale::ToUpper(usuario->Apellido) + ", " + Locale::ToUpper(usuario->Nombre);
    Platform::Sheet& sheet = workbook.CreateSheet(SheetName(fullName));

    std::vector<std::pair<std::string, std::string>> header{{"USUARIO:", fullName},
                                                            {"LISTA:", Locale::ToUpper(lista->Nombre)}};
    if (Filled(usuario->FechaNac)) header.emplace_back("FECHA DE NACIMIENTO:", *usuario->FechaNac);
    if (Filled(usuario->Sexo)) header.emplace_back("SEXO:", *usuario->Sexo == "M" ? "Masculino" : "Femenino");
    if (usuario->Altura != 0) header.emplace_back("ALTURA:", std::to_string(usuario->Altura) + " cm");
    if (usuario->Peso != 0) header.emplace_back("PESO:", Locale::FormatNumber(usuario->Peso, "G") + " kg");
    if (Filled(usuario->Equipo)) header.emplace_back("EQUIPO:", *usuario->Equipo);
    if (Filled(usuario->Observacion)) header.emplace_back("OBSERVACION:", *usuario->Observacion);
    for (std::size_t i = 0; i < header.size(); ++i) {
        AddHeaderInformation(sheet, headerStyle, GetRichTextHeader(header[i].first, header[i].second, regular12, bold12),
                             static_cast<int>(i), columns);
    }

    const int headerLines = static_cast<int>(header.size());
    DrawTitles(sheet, headerLines, titleStyle, titles);
    int lastRow = headerLines;
    for (const Grupo& group : groups) {
        WriteGroup(sheet, group, lastRow + 1, dataStyle);
        lastRow += static_cast<int>(group.saltos.size());
    }
}

void FAExportExcelEntrenamiento::CreateSheet(Platform::Workbook& workbook) {
    FillSheet(workbook, database(), SelectedIds(), Platform::SettingsStore::Current().GetInt64(UsuarioKey, 0));
}

}  // namespace Quenda
