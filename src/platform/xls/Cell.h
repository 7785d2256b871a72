// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

namespace Quenda::Platform {

class CellStyle;
class RichTextString;
class Workbook;

/// One cell of a row, made by Row::CreateCell. Text goes to the workbook's shared string
/// table at once, so a cell stays small however long its text.
class Cell {
public:
    enum class Kind : std::uint8_t { Blank, Number, Text, RichText };

    /// The format (XF) index of cells without a style of their own.
    static constexpr std::uint16_t kDefaultStyle = 15;

    Cell(Workbook& book, std::uint16_t column) : book_(&book), column_(column) {}
    Cell(const Cell&) = delete;
    Cell& operator=(const Cell&) = delete;
    /// For the sheet's storage only, which never moves a cell once handed out.
    Cell(Cell&&) noexcept = default;
    Cell& operator=(Cell&&) = delete;

    /// Throws XlsError when the text is longer than 32,767 UTF-16 units.
    void SetCellValue(const std::string& text);
    void SetCellValue(const char* text) { SetCellValue(std::string(text)); }
    /// The plain text of the shared string table's entry `index` (Workbook::SharedString).
    /// Throws XlsError for an index the table does not hold or that of a rich text.
    void SetSharedString(std::uint32_t index);
    /// Throws XlsError for a value that is not finite: the format has no NaN or infinity.
    void SetCellValue(double value);
    /// Throws XlsError when too long or when its fonts belong to another workbook.
    void SetCellValue(const RichTextString& text);
    /// Throws XlsError when the style belongs to another workbook.
    void SetCellStyle(const CellStyle& style);

    Kind kind() const { return kind_; }
    int column() const { return column_; }
    double numberValue() const { return kind_ == Kind::Number ? number_ : 0.0; }
    /// Index into the shared string table, for text and rich-text cells.
    std::uint32_t stringIndex() const { return kind_ == Kind::Text || kind_ == Kind::RichText ? string_ : 0; }
    std::uint16_t styleIndex() const { return style_; }

private:
    Workbook* book_;
    union {
        double number_;
        std::uint32_t string_;
    };
    std::uint16_t column_;
    std::uint16_t style_ = kDefaultStyle;
    Kind kind_ = Kind::Blank;
};

}  // namespace Quenda::Platform
