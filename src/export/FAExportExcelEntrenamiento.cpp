// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/FAExportExcelEntrenamiento.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <unordered_map>
#include <stdexcept>
#include <utility>

#include "platform/db/ReadTransaction.h"
#include "platform/locale/Locale.h"
#include "platform/settings/SettingsStore.h"
#include "platform/xls/Utf16.h"
#include "records/Consultas.h"
#include "records/DateTimeExtend.h"
#include "records/Entrenamiento.h"
#include "records/GlobalConfiguration.h"
#include "records/Lista.h"
#include "records/TestResult.h"
#include "records/Usuario.h"

namespace Quenda {

using Models::Entrenamiento;
using Platform::CellRangeAddress;
using Platform::Locale;

namespace {

// Kinds that take a comment write it; a repeated-jump test writes its end there. Unknown kinds
// of older files take no comment column.
bool TakesComment(const std::string& tipoSalto) {
    const auto* salto = Configuration::GlobalConfiguration::FindSalto(tipoSalto);
    return salto != nullptr && (salto->llevaComentario || salto->repetido);
}

constexpr std::size_t kMaxSheetName = 31;
// The header lines' 12-point text with its accented capitals needs rows taller than the
// default 12.75 points, or print clips the accents.
constexpr short kHeaderPoints = 12;
constexpr float kHeaderRowPoints = 17.0f;

bool Filled(const std::optional<std::string>& text) { return text.has_value() && !text->empty(); }

std::string OrDash(const std::optional<std::string>& text) { return Filled(text) ? *text : "-"; }

// A run: the jumps of one athlete saved at one moment.
struct Grupo {
    std::int64_t fecha;
    std::int64_t usuarioId;
    std::vector<Entrenamiento> saltos;
};

std::vector<Grupo> SelectGroups(Platform::Database& database, const std::vector<std::int64_t>& selectedIds,
                                std::int64_t usuarioId) {
    // The reads see one state of the file and take its lock once.
    Platform::ReadTransaction snapshot(database);
    // The chosen runs are the athlete's: their first jumps are found in one reading of the
    // athlete's index entries, and any other key one by one. Fecha alone is not unique: two
    // athletes' runs may be saved in the same second.
    std::set<std::int64_t> pending(selectedIds.begin(), selectedIds.end());
    std::map<std::int64_t, std::set<std::int64_t>> runs;
    for (const auto& [id, fecha] : Models::Consultas::FechasDeSaltos(database, usuarioId, pending)) {
        runs[usuarioId].insert(fecha);
        pending.erase(id);
    }
    for (const std::int64_t id : pending) {
        if (const auto head = Models::Consultas::SaltoPorID(database, id)) runs[head->UsuarioID].insert(head->Fecha);
    }
    std::vector<Grupo> groups;
    for (const auto& [usuarioId, fechas] : runs) {
        for (Entrenamiento& e : Models::Consultas::SaltosDeCorridas(database, usuarioId, fechas)) {
            if (groups.empty() || groups.back().fecha != e.Fecha || groups.back().usuarioId != e.UsuarioID) {
                groups.push_back({e.Fecha, e.UsuarioID, {}});
            }
            groups.back().saltos.push_back(std::move(e));
        }
    }
    std::stable_sort(groups.begin(), groups.end(), [](const Grupo& a, const Grupo& b) {
        if (a.fecha != b.fecha) return a.fecha < b.fecha;
        return a.usuarioId < b.usuarioId;
    });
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
        if (TakesComment(first.TipoSalto)) titles.emplace_back("COMENTARIO", 10000);
    }
    return titles;
}

// The sheet's date, time and figure texts, each formatted once: a history holds thousands of
// runs on far fewer days and minutes, and the mat measures times in whole milliseconds, so the
// same figures come back again and again.
class Textos {
public:
    const std::string& Dia(const Platform::DateTime& local) {
        return Fecha(dias_, (local.year * 100 + local.month) * 100 + local.day, local, "dd/MM/yyyy");
    }
    const std::string& Hora(const Platform::DateTime& local) {
        return Fecha(horas_, local.hour * 60 + local.minute, local, "hh:mm tt");
    }
    // "0" (whole) or "0.00" (two places).
    const std::string& Numero(float value, bool twoPlaces) {
        const std::uint64_t key = (std::uint64_t{std::bit_cast<std::uint32_t>(value)} << 1) | (twoPlaces ? 1u : 0u);
        auto found = numeros_.find(key);
        if (found == numeros_.end()) found = numeros_.emplace(key, Locale::FormatNumber(value, twoPlaces ? "0.00" : "0")).first;
        return found->second;
    }

private:
    static const std::string& Fecha(std::unordered_map<int, std::string>& texts, int key, const Platform::DateTime& local,
                                    const char* pattern) {
        auto found = texts.find(key);
        if (found == texts.end()) found = texts.emplace(key, Locale::FormatDateTime(local, pattern)).first;
        return found->second;
    }

    std::unordered_map<int, std::string> dias_;
    std::unordered_map<int, std::string> horas_;
    std::unordered_map<std::uint64_t, std::string> numeros_;
};

std::vector<std::string> GroupValues(const Grupo& group, Textos& textos) {
    const Platform::DateTime local = DateTimeExtend::UnixTimestampToDateTime(group.fecha);
    std::vector<std::string> values{textos.Dia(local), textos.Hora(local)};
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
        if (TakesComment(first.TipoSalto)) values.push_back(OrDash(first.Comentario));
    }
    return values;
}

void TextCell(Platform::Row& row, int column, const std::string& text, const Platform::CellStyle& style) {
    Platform::Cell& cell = row.CreateCell(column);
    cell.SetCellValue(text);
    cell.SetCellStyle(style);
}

// Writes one run from row firstRow on.
void WriteGroup(Platform::Sheet& sheet, const Grupo& group, int firstRow, const Platform::CellStyle& style,
                Textos& textos) {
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
        TextCell(row, 2, textos.Numero(e.TiempoContacto * 1000.0f, false), style);
        TextCell(row, 3, textos.Numero(e.TiempoVuelo * 1000.0f, false), style);
        TextCell(row, 4, textos.Numero(e.Altura, true), style);
        TextCell(row, 5, textos.Numero(e.Velocidad, true), style);
        // The standing contact before a repeated-jump test gives no Q.
        const bool sinQ = e.TiempoContacto > 0.0f && !e.ContactoEnFiguras();
        TextCell(row, 6, sinQ ? std::string("-") : textos.Numero(e.Q, true), style);
    }
    const std::vector<std::string> values = GroupValues(group, textos);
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
    const std::vector<Grupo> groups = SelectGroups(database, selectedIds, usuarioId);
    const std::optional<Models::Usuario> usuario = Models::Consultas::UsuarioPorID(database, usuarioId);
    if (!usuario) throw std::runtime_error("no existe el usuario " + std::to_string(usuarioId));
    const std::optional<Models::Lista> lista = Models::Consultas::ListaPorID(database, usuario->ListaID);
    if (!lista) throw std::runtime_error("no existe la lista " + std::to_string(usuario->ListaID));
    if (groups.empty()) throw std::runtime_error("ninguno de los entrenamientos elegidos existe");

    const std::vector<SheetParameters> titles = Titles(groups.front().saltos.front());
    const int columns = static_cast<int>(titles.size());

    const Platform::CellStyle& headerStyle = GetCellStyle(workbook, Platform::HorizontalAlignment::Left);
    const Platform::Font& regular12 = GetFont(workbook, false, kHeaderPoints);
    const Platform::Font& bold12 = GetFont(workbook, true, kHeaderPoints);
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
        sheet.GetRow(static_cast<int>(i))->SetHeightInPoints(kHeaderRowPoints);
    }

    const int headerLines = static_cast<int>(header.size());
    DrawTitles(sheet, headerLines, titleStyle, titles);
    SetUpPrinting(sheet, headerLines, titles);
    int lastRow = headerLines;
    Textos textos;
    for (const Grupo& group : groups) {
        WriteGroup(sheet, group, lastRow + 1, dataStyle, textos);
        lastRow += static_cast<int>(group.saltos.size());
    }
}

void FAExportExcelEntrenamiento::CreateSheet(Platform::Workbook& workbook) {
    FillSheet(workbook, database(), SelectedIds(), Platform::SettingsStore::Current().GetInt64(UsuarioKey, 0));
}

}  // namespace Quenda
