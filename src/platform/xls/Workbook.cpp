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

constexpr std::size_t kBuiltInFonts = 4;
constexpr std::size_t kStyleXfs = 15;
constexpr std::uint16_t kFirstUserFont = 5;  // font index 4 does not exist in BIFF
constexpr std::uint16_t kFirstUserStyle = 16;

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

void XfRecord(RecordBuffer& out, std::uint16_t font, bool style, std::uint8_t alignment, std::uint8_t usedAttributes)
{
    Header(out, kXf, 20);
    out.U16(font);
    out.U16(0);  // number format "General"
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
    // Sized for the records the sheets will take (a number cell is 18 bytes, a row and its share
    // of the row blocks about 24, a merge 8), so the stream is not copied while it grows.
    std::size_t estimate = strings_.size() * 16 + 8192;
    for (const auto& sheet : sheets_) {
        estimate += sheet->cells_.size() * 18 + sheet->rows_.size() * 24 + sheet->merges_.size() * 8;
        for (const Cell& cell : sheet->cells_) {
            if (cell.kind() == Cell::Kind::Text || cell.kind() == Cell::Kind::RichText) {
                ++references;
            }
        }
    }
    // Rich text shown in a cell takes that cell's font where no run gives another.
    for (const Cell* cell : richCells_) {
        if (cell->kind() == Cell::Kind::RichText) {
            strings_.Resolve(cell->stringIndex(), FontOfStyle(cell->styleIndex()));
        }
    }

    RecordBuffer stream;
    stream.Reserve(estimate);
    std::vector<std::size_t> sheetOffsets;
    WriteGlobals(stream, sheetOffsets, references);
    for (std::size_t i = 0; i < sheets_.size(); ++i) {
        stream.PatchU32(sheetOffsets[i], static_cast<std::uint32_t>(stream.size()));
        sheets_[i]->Write(stream, i == 0);
    }
    // Readers look for the stream in ordinary sectors only from 4096 bytes on.
    if (stream.size() < CompoundFile::kMiniStreamCutoff) {
        stream.Zeros(CompoundFile::kMiniStreamCutoff - stream.size());
    }
    CompoundFile::Write(out, u"Workbook", stream.data());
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

    constexpr std::uint8_t kBottomAligned = 0x20;
    for (std::size_t i = 0; i < kStyleXfs; ++i) {
        XfRecord(out, 0, true, kBottomAligned, i == 0 ? 0x00 : 0xF4);
    }
    XfRecord(out, 0, false, kBottomAligned, 0x00);
    for (const CellStyle& style : styles_) {
        const auto alignment = static_cast<std::uint8_t>(static_cast<std::uint8_t>(style.alignment()) |
                                                         (static_cast<std::uint8_t>(style.verticalAlignment()) << 4));
        // Every attribute group is the cell's own, so readers take none from the parent style.
        XfRecord(out, style.fontIndex(), false, alignment, 0xFC);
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

    strings_.Write(out, references, kBuiltInFonts + fonts_.size());

    Header(out, kEof, 0);
}

}  // namespace Quenda::Platform
