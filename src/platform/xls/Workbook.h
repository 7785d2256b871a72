// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <deque>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/xls/CellStyle.h"
#include "platform/xls/Font.h"
#include "platform/xls/SharedStringTable.h"
#include "platform/xls/Sheet.h"
#include "platform/xls/XlsError.h"

namespace Quenda::Platform {

class Cell;

/// An Excel 97-2003 (BIFF8) workbook built in memory and written to a stream as it is laid
/// out, without a copy of the whole file. Sheets,
/// rows, cells, fonts and styles it hands out by reference stay valid as long as it lives;
/// they point back to it, so a workbook is neither copied nor moved.
class Workbook {
public:
    static constexpr std::size_t kMaxFonts = 507;
    static constexpr std::size_t kMaxCellStyles = 4030;
    static constexpr std::size_t kMaxDataFormats = 200;

    Workbook() = default;
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    /// Adds a sheet. Throws XlsError unless the name has 1 to 31 characters, none of
    /// : \ / ? * [ ], no apostrophe first or last, is not "History" (Excel keeps it) and differs,
    /// ignoring case, from every other sheet's.
    Sheet& CreateSheet(const std::string& name);
    /// A new font (Arial 10); throws XlsError past kMaxFonts.
    Font& CreateFont();
    /// A new cell style; throws XlsError past kMaxCellStyles.
    CellStyle& CreateCellStyle();
    /// The index of the number format written as `pattern` (e.g. "0.00"), for
    /// CellStyle::SetDataFormat; the same pattern gives the same index. Throws XlsError for an
    /// empty pattern, one longer than 255 characters, or past kMaxDataFormats.
    std::uint16_t CreateDataFormat(const std::string& pattern);

    int GetNumberOfSheets() const { return static_cast<int>(sheets_.size()); }

    /// The index of a plain text in the shared string table, added when new, as
    /// Cell::SetCellValue adds it: a caller that writes the same text into many cells keeps the
    /// index and hands it to Cell::SetSharedString. Throws XlsError past 32,767 UTF-16 units.
    std::uint32_t SharedString(std::string_view text) { return strings_.Add(text); }

    /// Writes the compound file with its "Workbook" stream. Throws XlsError when the workbook
    /// has no sheet or the stream fails; nothing is kept that would make a second call differ.
    void Write(std::ostream& out);

private:
    friend class Cell;

    void WriteNames(RecordBuffer& out) const;
    void WriteGlobals(RecordBuffer& out, std::vector<std::size_t>& sheetOffsets, std::uint32_t references) const;
    std::uint16_t FontOfStyle(std::uint16_t styleIndex) const;

    SharedStringTable strings_;
    std::vector<std::unique_ptr<Sheet>> sheets_;
    std::deque<Font> fonts_;
    std::deque<CellStyle> styles_;
    std::vector<std::u16string> formats_;
    std::vector<Cell*> richCells_;
};

}  // namespace Quenda::Platform
