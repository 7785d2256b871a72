// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/xls/Cell.h"

#include <cmath>
#include <string>

#include "platform/xls/CellStyle.h"
#include "platform/xls/RichTextString.h"
#include "platform/xls/Workbook.h"
#include "platform/xls/XlsError.h"

namespace Quenda::Platform {

// Fills a cell with a number or an index into the workbook's string table, kind_ telling which
// union member is live. Checks and table insertions come before the assignments, so a throw leaves
// the old value.
void Cell::SetCellValue(const std::string& text)
{
    string_ = book_->strings_.Add(text);
    kind_ = Kind::Text;
}

void Cell::SetSharedString(std::uint32_t index)
{
    if (!book_->strings_.IsPlain(index)) {
        throw XlsError("índice de texto compartido inexistente: " + std::to_string(index));
    }
    string_ = index;
    kind_ = Kind::Text;
}

void Cell::SetCellValue(double value)
{
    if (!std::isfinite(value)) {
        throw XlsError("valor numérico no finito");
    }
    number_ = value;
    kind_ = Kind::Number;
}

void Cell::SetCellValue(const RichTextString& text)
{
    // A text with no font owner is accepted by any workbook.
    if (text.fontOwner() != nullptr && text.fontOwner() != book_) {
        throw XlsError("el texto con formato usa fuentes de otro libro");
    }
    string_ = book_->strings_.AddRich(text.text(), text.runs());
    kind_ = Kind::RichText;
    // The workbook keeps this cell's address, so the cell must stay where it is.
    book_->richCells_.push_back(this);
}

void Cell::SetCellStyle(const CellStyle& style)
{
    // Style indices mean something only within their own workbook.
    if (&style.owner() != book_) {
        throw XlsError("el estilo pertenece a otro libro");
    }
    style_ = style.index();
}

}  // namespace Quenda::Platform
