// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/xls/Workbook.h"

#include <algorithm>

#include "platform/xls/CompoundFile.h"
#include "platform/xls/Utf16.h"
#include "platform/xls/XlsError.h"

namespace Quenda::Platform {

namespace {

constexpr std::uint16_t kBof = 0x0809;
constexpr std::uint16_t kEof = 0x000A;
constexpr std::uint16_t kCodepage = 0x0042;
constexpr std::uint16_t kWindow1 = 0x003D;
constexpr std::uint16_t kDateMode = 0x0022;
constexpr std::uint16_t kFont = 0x0031;
constexpr std::uint16_t kXf = 0x00E0;
constexpr std::uint16_t kStyle = 0x0293;
constexpr std::uint16_t kBoundSheet = 0x0085;
constexpr std::uint16_t kFormat = 0x041E;
constexpr std::uint16_t kSupBook = 0x01AE;
constexpr std::uint16_t kExternSheet = 0x0017;
constexpr std::uint16_t kName = 0x0018;

constexpr std::size_t kBuiltInFonts = 4;
constexpr std::size_t kStyleXfs = 15;
constexpr std::uint16_t kFirstUserFont = 5;  // font index 4 does not exist in BIFF
constexpr std::uint16_t kFirstUserStyle = 16;
constexpr std::uint16_t kFirstUserFormat = 164;  // 0 to 163 are the built-in formats

void Header(RecordBuffer& out, std::uint16_t id, std::uint16_t length)
{
    out.U16(id);
    out.U16(length);
}

bool IsCompressible(const std::u16string& text)
{
    return std::all_of(text.begin(), text.end(), [](char16_t c) { return c < 0x100; });
}

// Case folding for the scripts athletes' names are written in: enough to tell sheet names
// apart the way Excel does for Latin, Greek and Cyrillic text.
char16_t Fold(char16_t c)
{
    if ((c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7) || (c >= 0x391 && c <= 0x3AB) ||
        (c >= 0x410 && c <= 0x42F)) {
        return static_cast<char16_t>(c + 0x20);
    }
    if (c >= 0x400 && c <= 0x40F) {
        return static_cast<char16_t>(c + 0x50);
    }
    const bool evenUpper = (c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177);
    const bool oddUpper = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    if ((evenUpper && c % 2 == 0) || (oddUpper && c % 2 == 1)) {
        return static_cast<char16_t>(c + 1);
    }
    return c;
}

std::u16string Folded(std::u16string text)
{
    std::transform(text.begin(), text.end(), text.begin(), Fold);
    return text;
}

void ShortString(RecordBuffer& out, const std::u16string& text)
{
    const bool compressed = IsCompressible(text);
    out.U8(static_cast<std::uint8_t>(text.size()));
    out.U8(compressed ? 0 : 1);
    for (const char16_t c : text) {
        if (compressed) {
            out.U8(static_cast<std::uint8_t>(c));
        } else {
            out.U16(c);
        }
    }
}

void FontRecord(RecordBuffer& out, short points, bool bold)
{
    const std::u16string face = u"Arial";
    Header(out, kFont, static_cast<std::uint16_t>(16 + face.size()));
    out.U16(static_cast<std::uint16_t>(points * 20));  // twips
    out.U16(0);
    out.U16(0x7FFF);  // the window text colour
    out.U16(bold ? 700 : 400);
    out.U16(0);
    out.U8(0);
    out.U8(0);
    out.U8(0);
    out.U8(0);
    ShortString(out, face);
}

void FormatRecord(RecordBuffer& out, std::uint16_t index, const std::u16string& pattern)
{
    const bool compressed = IsCompressible(pattern);
    Header(out, kFormat, static_cast<std::uint16_t>(5 + pattern.size() * (compressed ? 1 : 2)));
    out.U16(index);
    out.U16(static_cast<std::uint16_t>(pattern.size()));
    out.U8(compressed ? 0 : 1);
    for (const char16_t c : pattern) {
        if (compressed) {
            out.U8(static_cast<std::uint8_t>(c));
        } else {
            out.U16(c);
        }
    }
}

void XfRecord(RecordBuffer& out, std::uint16_t font, std::uint16_t format, bool style, std::uint8_t alignment,
              std::uint8_t usedAttributes)
{
    Header(out, kXf, 20);
    out.U16(font);
    out.U16(format);
    // Locked; a style XF has the style bit and no parent, a cell XF the Normal style as parent.
    out.U16(style ? 0xFFF5 : 0x0001);
    out.U8(alignment);
    out.U8(0);
    out.U8(0);
    out.U8(usedAttributes);
    out.U32(0);
    out.U32(0);
    out.U16(0x20C0);  // pattern colours: system foreground and background
}

}  // namespace

Sheet& Workbook::CreateSheet(const std::string& name)
{
    const std::u16string text = Utf16::FromUtf8(name);
    if (text.empty() || text.size() > 31) {
        throw XlsError("nombre de hoja de longitud no válida: \"" + name + "\"");
    }
    if (text.find_first_of(u":\\/?*[]") != std::u16string::npos) {
        throw XlsError("nombre de hoja con caracteres no válidos: \"" + name + "\"");
    }
    if (text.front() == u'\'' || text.back() == u'\'') {
        throw XlsError("nombre de hoja que empieza o acaba en apóstrofo: \"" + name + "\"");
    }
    const std::u16string folded = Folded(text);
    if (folded == u"history") {
        throw XlsError("nombre de hoja reservado: \"" + name + "\"");
    }
    for (const auto& sheet : sheets_) {
        if (Folded(Utf16::FromUtf8(sheet->name())) == folded) {
            throw XlsError("nombre de hoja repetido: \"" + name + "\"");
        }
    }
    sheets_.push_back(std::make_unique<Sheet>(*this, name));
    return *sheets_.back();
}

Font& Workbook::CreateFont()
{
    if (fonts_.size() >= kMaxFonts) {
        throw XlsError("demasiadas fuentes en el libro");
    }
    return fonts_.emplace_back(*this, static_cast<std::uint16_t>(kFirstUserFont + fonts_.size()));
}

CellStyle& Workbook::CreateCellStyle()
{
    if (styles_.size() >= kMaxCellStyles) {
        throw XlsError("demasiados estilos de celda en el libro");
    }
    return styles_.emplace_back(*this, static_cast<std::uint16_t>(kFirstUserStyle + styles_.size()));
}

std::uint16_t Workbook::CreateDataFormat(const std::string& pattern)
{
    const std::u16string text = Utf16::FromUtf8(pattern);
    if (text.empty() || text.size() > 255) {
        throw XlsError("formato de número de longitud no válida: \"" + pattern + "\"");
    }
    const auto found = std::find(formats_.begin(), formats_.end(), text);
    if (found != formats_.end()) {
        return static_cast<std::uint16_t>(kFirstUserFormat + (found - formats_.begin()));
    }
    if (formats_.size() >= kMaxDataFormats) {
        throw XlsError("demasiados formatos de número en el libro");
    }
    formats_.push_back(text);
    return static_cast<std::uint16_t>(kFirstUserFormat + formats_.size() - 1);
}

std::uint16_t Workbook::FontOfStyle(std::uint16_t styleIndex) const
{
    return styleIndex >= kFirstUserStyle ? styles_[styleIndex - kFirstUserStyle].fontIndex() : 0;
}

void Workbook::Write(std::ostream& out)
{
    if (sheets_.empty()) {
        throw XlsError("el libro no tiene hojas");
    }
    std::uint32_t references = 0;
    std::vector<std::size_t> sheetSizes;
    for (const auto& sheet : sheets_) {
        sheetSizes.push_back(sheet->StreamSize(references));
    }
    // Rich text shown in a cell takes that cell's font where no run gives another.
    for (const Cell* cell : richCells_) {
        if (cell->kind() == Cell::Kind::RichText) {
            strings_.Resolve(cell->stringIndex(), FontOfStyle(cell->styleIndex()));
        }
    }

    // The globals come first and are small; with every sheet's size known ahead, their sheet
    // offsets are filled in before anything is written, and the sheets go to the file as
    // they are laid out.
    RecordBuffer buffer;
    std::vector<std::size_t> sheetOffsets;
    WriteGlobals(buffer, sheetOffsets, references);
    std::vector<std::size_t> sheetStarts;
    std::size_t end = buffer.size();
    for (std::size_t i = 0; i < sheets_.size(); ++i) {
        buffer.PatchU32(sheetOffsets[i], static_cast<std::uint32_t>(end));
        sheetStarts.push_back(end);
        end += sheetSizes[i];
    }
    // Readers look for the stream in ordinary sectors only from 4096 bytes on.
    CompoundFile file(out, u"Workbook", std::max(end, CompoundFile::kMiniStreamCutoff));
    for (std::size_t i = 0; i < sheets_.size(); ++i) {
        if (file.written() + buffer.size() != sheetStarts[i]) {
            throw XlsError("la hoja " + std::to_string(i) + " no empieza donde se anunció");
        }
        sheets_[i]->Write(buffer, file, i == 0);
    }
    if (end < CompoundFile::kMiniStreamCutoff) {
        buffer.Zeros(CompoundFile::kMiniStreamCutoff - end);
    }
    file.Append(buffer.data().data(), buffer.size());
    file.Finish();
}

void Workbook::WriteGlobals(RecordBuffer& out, std::vector<std::size_t>& sheetOffsets, std::uint32_t references) const
{
    Header(out, kBof, 16);
    out.U16(0x0600);  // BIFF8
    out.U16(0x0005);  // workbook globals
    out.U16(0x0DBB);
    out.U16(0x07CC);
    out.U32(0x00000000);
    out.U32(0x00000006);

    Header(out, kCodepage, 2);
    out.U16(1200);  // UTF-16

    Header(out, kWindow1, 18);
    out.U16(0);
    out.U16(0);
    out.U16(0x4000);
    out.U16(0x2000);
    out.U16(0x0038);  // scroll bars and sheet tabs shown
    out.U16(0);
    out.U16(0);
    out.U16(1);
    out.U16(600);

    Header(out, kDateMode, 2);
    out.U16(0);

    for (std::size_t i = 0; i < kBuiltInFonts; ++i) {
        FontRecord(out, 10, false);
    }
    for (const Font& font : fonts_) {
        FontRecord(out, font.heightInPoints(), font.bold());
    }

    for (std::size_t i = 0; i < formats_.size(); ++i) {
        FormatRecord(out, static_cast<std::uint16_t>(kFirstUserFormat + i), formats_[i]);
    }

    constexpr std::uint8_t kBottomAligned = 0x20;
    for (std::size_t i = 0; i < kStyleXfs; ++i) {
        XfRecord(out, 0, 0, true, kBottomAligned, i == 0 ? 0x00 : 0xF4);
    }
    XfRecord(out, 0, 0, false, kBottomAligned, 0x00);
    for (const CellStyle& style : styles_) {
        const auto alignment = static_cast<std::uint8_t>(static_cast<std::uint8_t>(style.alignment()) |
                                                         (static_cast<std::uint8_t>(style.verticalAlignment()) << 4));
        // Every attribute group is the cell's own, so readers take none from the parent style.
        XfRecord(out, style.fontIndex(), style.dataFormat(), false, alignment, 0xFC);
    }

    Header(out, kStyle, 4);
    out.U16(0x8000);  // built-in style of XF 0
    out.U8(0);        // "Normal"
    out.U8(0xFF);

    for (const auto& sheet : sheets_) {
        const std::u16string name = Utf16::FromUtf8(sheet->name());
        const std::size_t nameBytes = 2 + name.size() * (IsCompressible(name) ? 1 : 2);
        Header(out, kBoundSheet, static_cast<std::uint16_t>(6 + nameBytes));
        sheetOffsets.push_back(out.size());
        out.U32(0);  // the sheet's BOF position, patched once known
        out.U8(0);   // visible
        out.U8(0);   // worksheet
        ShortString(out, name);
    }

    WriteNames(out);
    strings_.Write(out, references, kBuiltInFonts + fonts_.size());

    Header(out, kEof, 0);
}

void Workbook::WriteNames(RecordBuffer& out) const
{
    std::vector<std::size_t> titled;
    for (std::size_t i = 0; i < sheets_.size(); ++i) {
        if (sheets_[i]->firstRepeatingRow() >= 0) {
            titled.push_back(i);
        }
    }
    if (titled.empty()) {
        return;
    }
    // A sheet's repeated rows are its built-in name Print_Titles, a 3-D reference to the rows
    // across all columns; 3-D references go through EXTERNSHEET to this workbook's own SUPBOOK.
    Header(out, kSupBook, 4);
    out.U16(static_cast<std::uint16_t>(sheets_.size()));
    out.U16(0x0401);  // the workbook itself

    Header(out, kExternSheet, static_cast<std::uint16_t>(2 + 6 * titled.size()));
    out.U16(static_cast<std::uint16_t>(titled.size()));
    for (const std::size_t sheet : titled) {
        out.U16(0);  // the SUPBOOK above
        out.U16(static_cast<std::uint16_t>(sheet));
        out.U16(static_cast<std::uint16_t>(sheet));
    }

    constexpr std::uint8_t kPtgArea3d = 0x3B;
    constexpr std::uint8_t kPrintTitles = 0x07;
    constexpr std::uint16_t kFormulaBytes = 11;
    for (std::size_t ref = 0; ref < titled.size(); ++ref) {
        const Sheet& sheet = *sheets_[titled[ref]];
        Header(out, kName, 14 + 2 + kFormulaBytes);
        out.U16(0x0020);  // built-in
        out.U8(0);        // no shortcut key
        out.U8(1);        // name length
        out.U16(kFormulaBytes);
        out.U16(0);
        out.U16(static_cast<std::uint16_t>(titled[ref] + 1));  // local to the sheet, 1-based
        out.U32(0);                                            // no menu, description, help or status texts
        out.U8(0);
        out.U8(kPrintTitles);
        out.U8(kPtgArea3d);
        out.U16(static_cast<std::uint16_t>(ref));
        out.U16(static_cast<std::uint16_t>(sheet.firstRepeatingRow()));
        out.U16(static_cast<std::uint16_t>(sheet.lastRepeatingRow()));
        out.U16(0);     // columns A to IV, absolute
        out.U16(0xFF);
    }
}

}  // namespace Quenda::Platform
