// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/FAExportExcelEntrenamiento.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <unordered_map>
#include <stdexcept>
#include <tuple>
#include <utility>
#include <vector>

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

constexpr std::size_t kMaxSheetName = 31;
// The header lines' 12-point text with its accented capitals needs rows taller than the
// default 12.75 points, or print clips the accents.
constexpr short kHeaderPoints = 12;
constexpr float kHeaderRowPoints = 17.0f;

bool Filled(const std::optional<std::string>& text) { return text.has_value() && !text->empty(); }

// The distinct texts the read jumps hold (kinds, take-offs, comments), each kept once: a
// history of thousands of jumps holds a handful of kinds and few other texts, so a jump keeps
// indices into this list, not strings of its own. Each text's shared-string index is kept
// once the sheet has used it.
class Catalogo {
public:
    static constexpr std::uint32_t Ninguno = std::numeric_limits<std::uint32_t>::max();

    // `last`: the index this field of the row before had; neighbouring rows mostly hold the
    // same text.
    std::uint32_t Indice(const std::string& text, std::uint32_t& last) {
        if (last < entries_.size() && entries_[last].text == text) return last;
        auto found = indices_.find(text);
        if (found == indices_.end()) {
            found = indices_.emplace(text, static_cast<std::uint32_t>(entries_.size())).first;
            entries_.push_back({text, Ninguno, TakesComment(text), Repeated(text)});
        }
        last = found->second;
        return last;
    }
    std::uint32_t Indice(const std::optional<std::string>& text, std::uint32_t& last) {
        return text ? Indice(*text, last) : Ninguno;
    }

    const std::string& Texto(std::uint32_t index) const { return entries_[index].text; }
    std::optional<std::string> Opcional(std::uint32_t index) const {
        return index == Ninguno ? std::nullopt : std::optional<std::string>(entries_[index].text);
    }
    // Kinds that take a comment write it; a repeated-jump test writes its end there. Unknown
    // kinds of older files take no comment column.
    bool LlevaComentario(std::uint32_t index) const { return entries_[index].comentario; }
    bool Repetido(std::uint32_t index) const { return entries_[index].repetido; }
    std::uint32_t& Compartido(std::uint32_t index) { return entries_[index].shared; }

private:
    struct Entry {
        std::string text;
        std::uint32_t shared;
        bool comentario;
        bool repetido;
    };
    static bool TakesComment(const std::string& tipoSalto) {
        const auto* salto = Configuration::GlobalConfiguration::FindSalto(tipoSalto);
        return salto != nullptr && (salto->llevaComentario || salto->repetido);
    }
    static bool Repeated(const std::string& tipoSalto) {
        const auto* salto = Configuration::GlobalConfiguration::FindSalto(tipoSalto);
        return salto != nullptr && salto->repetido;
    }

    std::vector<Entry> entries_;
    std::unordered_map<std::string, std::uint32_t> indices_;
};

// A jump as the sheet shows it, its texts as indices into the catalogue.
struct Salto {
    std::int64_t fecha;
    std::int64_t usuarioId;
    std::int64_t id;
    std::int32_t secuencia;
    std::uint32_t tipo;
    std::uint32_t despegue;
    std::uint32_t comentario;
    float total;
    float contacto;
    float vuelo;
    float altura;
    float velocidad;
    float q;
    bool isTest;
};

// A run: the jumps of one athlete saved at one moment, saltos[first, first + count).
struct Grupo {
    std::int64_t fecha;
    std::int64_t usuarioId;
    std::size_t first;
    std::size_t count;
};

struct Corridas {
    Catalogo catalogo;
    std::vector<Salto> saltos;
    std::vector<Grupo> grupos;
};

void ReadRuns(Platform::Database& database, const std::vector<std::int64_t>& selectedIds, std::int64_t usuarioId,
              Corridas& corridas) {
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
    Catalogo& catalogo = corridas.catalogo;
    std::vector<Salto>& saltos = corridas.saltos;
    std::uint32_t tipo = Catalogo::Ninguno;
    std::uint32_t despegue = Catalogo::Ninguno;
    std::uint32_t comentario = Catalogo::Ninguno;
    for (const auto& [athlete, fechas] : runs) {
        const bool read = Models::Consultas::RecorrerSaltosDeCorridas(
            database, athlete, fechas, [&](const Entrenamiento& e) {
                saltos.push_back({e.Fecha, e.UsuarioID, e.ID, e.Secuencia, catalogo.Indice(e.TipoSalto, tipo),
                                  catalogo.Indice(e.Despegue, despegue), catalogo.Indice(e.Comentario, comentario),
                                  e.TiempoTotal, e.TiempoContacto, e.TiempoVuelo, e.Altura, e.Velocidad, e.Q, e.IsTest});
            });
        if (!read) throw std::runtime_error("no se pudieron leer los saltos elegidos");
    }
    // Runs by moment, then athlete; each run's jumps by Secuencia, then key.
    std::sort(saltos.begin(), saltos.end(), [](const Salto& a, const Salto& b) {
        return std::tie(a.fecha, a.usuarioId, a.secuencia, a.id) < std::tie(b.fecha, b.usuarioId, b.secuencia, b.id);
    });
    for (std::size_t i = 0; i < saltos.size(); ++i) {
        std::vector<Grupo>& grupos = corridas.grupos;
        if (grupos.empty() || grupos.back().fecha != saltos[i].fecha || grupos.back().usuarioId != saltos[i].usuarioId) {
            grupos.push_back({saltos[i].fecha, saltos[i].usuarioId, i, 0});
        }
        ++grupos.back().count;
    }
}

std::vector<FAExportExcel::SheetParameters> Titles(const Salto& first, const Catalogo& catalogo) {
    std::vector<FAExportExcel::SheetParameters> titles{
        {"TIPO DE SALTO", 8000}, {"SECUENCIA", 5000}, {"PISO", 2200}, {"VUELO", 3000}, {"ALTURA", 3000},
        {"VELOCIDAD", 3000},     {"Q", 3000},         {"FECHA", 5000}, {"HORA", 5000},
    };
    if (first.isTest) {
        titles.insert(titles.end(), {{"MEJOR SJ", 5000},
                                     {"MEJOR CMJ", 5000},
                                     {"MEJOR ABK", 5000},
                                     {"INDICE DE ELASTICIDAD", 8000},
                                     {"INDICE DE ELASTICIDAD (%)", 8000},
                                     {"INDICE DE UTILIZACION DE BRAZO", 8000},
                                     {"INDICE DE UTILIZACION DE BRAZO (%)", 8000}});
    } else {
        titles.emplace_back("DESPEGUE", 8000);
        if (catalogo.LlevaComentario(first.tipo)) titles.emplace_back("COMENTARIO", 10000);
    }
    return titles;
}

// Shared-string indices by a 64-bit key: open addressing in one flat array, as the lookup is
// made for nearly every cell of the sheet.
class IndicePorClave {
public:
    template <typename Make>
    std::uint32_t Find(std::uint64_t key, Make make) {
        std::size_t slot = Slot(key);
        while (slots_[slot].key != Empty) {
            if (slots_[slot].key == key) return slots_[slot].value;
            slot = (slot + 1) & (slots_.size() - 1);
        }
        const std::uint32_t value = make();
        slots_[slot] = {key, value};
        if (++count_ * 2 > slots_.size()) Grow();
        return value;
    }

private:
    static constexpr std::uint64_t Empty = std::numeric_limits<std::uint64_t>::max();
    struct Entry {
        std::uint64_t key;
        std::uint32_t value;
    };
    std::size_t Slot(std::uint64_t key) const {
        // Fibonacci hashing spreads the neighbouring keys of close figures over the table.
        return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & (slots_.size() - 1);
    }
    void Grow() {
        std::vector<Entry> old(slots_.size() * 2, Entry{Empty, 0});
        old.swap(slots_);
        for (const Entry& entry : old) {
            if (entry.key == Empty) continue;
            std::size_t slot = Slot(entry.key);
            while (slots_[slot].key != Empty) slot = (slot + 1) & (slots_.size() - 1);
            slots_[slot] = entry;
        }
    }

    std::vector<Entry> slots_ = std::vector<Entry>(1024, Entry{Empty, 0});
    std::size_t count_ = 0;
};

// The sheet's texts as shared-string indices, each date, time and figure formatted and looked
// up once: a history holds thousands of runs on far fewer days and minutes, and the mat
// measures times in whole milliseconds, so the same figures come back again and again.
class Textos {
public:
    explicit Textos(Platform::Workbook& workbook) : workbook_(workbook) {}

    std::uint32_t Dia(const Platform::DateTime& local) {
        return dias_.Find(std::uint64_t{static_cast<std::uint32_t>((local.year * 100 + local.month) * 100 + local.day)},
                          [&] { return workbook_.SharedString(DiaTexto(local)); });
    }
    std::uint32_t Hora(const Platform::DateTime& local) {
        return horas_.Find(std::uint64_t{static_cast<std::uint32_t>(local.hour * 60 + local.minute)},
                           [&] { return workbook_.SharedString(HoraTexto(local)); });
    }
    // "0" (whole) or "0.00" (two places).
    std::uint32_t Numero(float value, bool twoPlaces) {
        const std::uint64_t key = (std::uint64_t{std::bit_cast<std::uint32_t>(value)} << 1) | (twoPlaces ? 1u : 0u);
        return numeros_.Find(key, [&] { return workbook_.SharedString(Locale::FormatNumber(value, twoPlaces ? "0.00" : "0")); });
    }
    std::uint32_t Guion() {
        if (guion_ == Catalogo::Ninguno) guion_ = workbook_.SharedString("-");
        return guion_;
    }
    std::uint32_t Texto(Catalogo& catalogo, std::uint32_t index) {
        std::uint32_t& shared = catalogo.Compartido(index);
        if (shared == Catalogo::Ninguno) shared = workbook_.SharedString(catalogo.Texto(index));
        return shared;
    }
    // The text, or "-" for none or an empty one.
    std::uint32_t TextoOGuion(Catalogo& catalogo, std::uint32_t index) {
        return index == Catalogo::Ninguno || catalogo.Texto(index).empty() ? Guion() : Texto(catalogo, index);
    }

private:
    static constexpr const char* DiaPatron = "dd/MM/yyyy";
    static constexpr const char* HoraPatron = "hh:mm tt";
    // Whether the locale's texts are the ones composed here: unknown, yes, no.
    enum class Compuesto : std::uint8_t { Unknown, Same, Different };

    static std::string TwoDigits(int value) {
        return {static_cast<char>('0' + value / 10 % 10), static_cast<char>('0' + value % 10)};
    }

    // A history holds a run on most of its days, so each day is a text of its own. The day's
    // digits are composed here once the locale has shown, on the first day, that its text is
    // the same; a locale with other digits keeps its own for every day.
    std::string DiaTexto(const Platform::DateTime& local) {
        if (diaCompuesto_ == Compuesto::Different || local.year < 1 || local.year > 9999) {
            return Locale::FormatDateTime(local, DiaPatron);
        }
        std::string text = TwoDigits(local.day) + "/" + TwoDigits(local.month) + "/" + TwoDigits(local.year / 100) +
                           TwoDigits(local.year % 100);
        if (diaCompuesto_ == Compuesto::Unknown) {
            std::string own = Locale::FormatDateTime(local, DiaPatron);
            diaCompuesto_ = own == text ? Compuesto::Same : Compuesto::Different;
            return own;
        }
        return text;
    }

    // The 12-hour clock's digits, then the locale's morning or afternoon marker, taken from the
    // locale's own text of the first time of each half of the day; a locale whose text does
    // not start with those digits keeps its own for every time.
    std::string HoraTexto(const Platform::DateTime& local) {
        if (horaDistinta_ || local.hour < 0 || local.hour > 23 || local.minute < 0 || local.minute > 59) {
            return Locale::FormatDateTime(local, HoraPatron);
        }
        std::optional<std::string>& marker = marcadores_[local.hour < 12 ? 0 : 1];
        const int hour12 = local.hour % 12 == 0 ? 12 : local.hour % 12;
        const std::string digits = TwoDigits(hour12) + ":" + TwoDigits(local.minute) + " ";
        if (!marker) {
            std::string own = Locale::FormatDateTime(local, HoraPatron);
            if (own.size() > digits.size() && own.compare(0, digits.size(), digits) == 0) {
                marker = own.substr(digits.size());
            } else {
                horaDistinta_ = true;
            }
            return own;
        }
        return digits + *marker;
    }

    Platform::Workbook& workbook_;
    IndicePorClave dias_;
    IndicePorClave horas_;
    IndicePorClave numeros_;
    std::uint32_t guion_ = Catalogo::Ninguno;
    Compuesto diaCompuesto_ = Compuesto::Unknown;
    std::optional<std::string> marcadores_[2];
    bool horaDistinta_ = false;
};

// The battery's figures from its jumps in battery order.
Models::TestResult BatteryResult(const Salto* saltos, std::size_t count, const Catalogo& catalogo) {
    std::vector<Entrenamiento> battery(count);
    for (std::size_t i = 0; i < count; ++i) {
        const Salto& s = saltos[i];
        Entrenamiento& e = battery[i];
        e.ID = s.id;
        e.UsuarioID = s.usuarioId;
        e.Fecha = s.fecha;
        e.TipoSalto = catalogo.Texto(s.tipo);
        e.TiempoTotal = s.total;
        e.TiempoContacto = s.contacto;
        e.TiempoVuelo = s.vuelo;
        e.Altura = s.altura;
        e.Velocidad = s.velocidad;
        e.Q = s.q;
        e.Secuencia = s.secuencia;
        e.IsTest = s.isTest;
        e.Despegue = catalogo.Opcional(s.despegue);
        e.Comentario = catalogo.Opcional(s.comentario);
    }
    Models::TestResult result;
    Entrenamiento::GetTestResult(battery, result);
    return result;
}

std::vector<std::uint32_t> GroupValues(const Grupo& group, const Salto* saltos, Catalogo& catalogo, Textos& textos) {
    const Platform::DateTime local = DateTimeExtend::UnixTimestampToDateTime(group.fecha);
    std::vector<std::uint32_t> values{textos.Dia(local), textos.Hora(local)};
    const Salto& first = saltos[0];
    if (first.isTest) {
        const Models::TestResult result = BatteryResult(saltos, group.count, catalogo);
        for (const float best : {result.sj, result.cmj, result.abk}) values.push_back(textos.Numero(best, true));
        for (const float index : {result.ie, result.ie_p, result.iub, result.iub_p}) {
            values.push_back(textos.Numero(index, false));
        }
    } else {
        values.push_back(textos.TextoOGuion(catalogo, first.despegue));
        if (catalogo.LlevaComentario(first.tipo)) values.push_back(textos.TextoOGuion(catalogo, first.comentario));
    }
    return values;
}

void TextCell(Platform::Row& row, int column, std::uint32_t text, const Platform::CellStyle& style) {
    Platform::Cell& cell = row.CreateCell(column);
    cell.SetSharedString(text);
    cell.SetCellStyle(style);
}

// Writes one run from row firstRow on.
void WriteGroup(Platform::Sheet& sheet, const Grupo& group, const std::vector<Salto>& all, int firstRow,
                const Platform::CellStyle& style, Catalogo& catalogo, Textos& textos) {
    const Salto* saltos = all.data() + group.first;
    const int n = static_cast<int>(group.count);
    int stretchStart = firstRow;
    for (int j = 0; j < n; ++j) {
        const Salto& e = saltos[j];
        const int rowIndex = firstRow + j;
        Platform::Row& row = sheet.CreateRow(rowIndex);
        if (j == 0 || saltos[j - 1].tipo != e.tipo) {
            TextCell(row, 0, textos.Texto(catalogo, e.tipo), style);
            stretchStart = rowIndex;
        }
        if (j + 1 == n || saltos[j + 1].tipo != e.tipo) {
            sheet.AddMergedRegion(CellRangeAddress{stretchStart, rowIndex, 0, 0});
        }
        Platform::Cell& position = row.CreateCell(1);
        position.SetCellValue(static_cast<double>(j + 1));
        position.SetCellStyle(style);
        TextCell(row, 2, textos.Numero(e.contacto * 1000.0f, false), style);
        TextCell(row, 3, textos.Numero(e.vuelo * 1000.0f, false), style);
        TextCell(row, 4, textos.Numero(e.altura, true), style);
        TextCell(row, 5, textos.Numero(e.velocidad, true), style);
        // The standing contact before a repeated-jump test gives no Q.
        const bool sinQ = e.contacto > 0.0f && catalogo.Repetido(e.tipo) && e.secuencia == 1;
        TextCell(row, 6, sinQ ? textos.Guion() : textos.Numero(e.q, true), style);
    }
    const std::vector<std::uint32_t> values = GroupValues(group, saltos, catalogo, textos);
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
    Corridas corridas;
    ReadRuns(database, selectedIds, usuarioId, corridas);
    const std::vector<Grupo>& groups = corridas.grupos;
    const std::optional<Models::Usuario> usuario = Models::Consultas::UsuarioPorID(database, usuarioId);
    if (!usuario) throw std::runtime_error("no existe el usuario " + std::to_string(usuarioId));
    const std::optional<Models::Lista> lista = Models::Consultas::ListaPorID(database, usuario->ListaID);
    if (!lista) throw std::runtime_error("no existe la lista " + std::to_string(usuario->ListaID));
    if (groups.empty()) throw std::runtime_error("ninguno de los entrenamientos elegidos existe");

    const std::vector<SheetParameters> titles = Titles(corridas.saltos[groups.front().first], corridas.catalogo);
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
    Textos textos(workbook);
    for (const Grupo& group : groups) {
        WriteGroup(sheet, group, corridas.saltos, lastRow + 1, dataStyle, corridas.catalogo, textos);
        lastRow += static_cast<int>(group.count);
    }
}

void FAExportExcelEntrenamiento::CreateSheet(Platform::Workbook& workbook) {
    FillSheet(workbook, database(), SelectedIds(), Platform::SettingsStore::Current().GetInt64(UsuarioKey, 0));
}

}  // namespace Quenda
