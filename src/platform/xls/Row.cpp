// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/xls/Row.h"

#include <algorithm>
#include <string>

#include "platform/xls/Sheet.h"
#include "platform/xls/XlsError.h"

namespace Quenda::Platform {

namespace {

bool ColumnBefore(const Cell* cell, int column) { return cell->column() < column; }

Cell* Find(const std::vector<Cell*>& cells, int column)
{
    const auto at = std::lower_bound(cells.begin(), cells.end(), column, ColumnBefore);
    return at != cells.end() && (*at)->column() == column ? *at : nullptr;
}

}  // namespace

Cell& Row::CreateCell(int column)
{
    if (column < 0 || column >= Sheet::kMaxColumns) {
        throw XlsError("columna fuera del límite de 256: " + std::to_string(column));
    }
    // Rows of a sheet mostly hold as many cells as each other: one allocation per row.
    if (cells_.empty()) {
        cells_.reserve(std::max<std::size_t>(sheet_->widestRow(), 1));
    }
    // Cells are nearly always made left to right, so appending is the common case.
    if (cells_.empty() || cells_.back()->column() < column) {
        cells_.push_back(&sheet_->NewCell(column));
        sheet_->NoteRowWidth(cells_.size());
        return *cells_.back();
    }
    const auto at = std::lower_bound(cells_.begin(), cells_.end(), column, ColumnBefore);
    if (at != cells_.end() && (*at)->column() == column) {
        return **at;
    }
    Cell& cell = **cells_.insert(at, &sheet_->NewCell(column));
    sheet_->NoteRowWidth(cells_.size());
    return cell;
}

void Row::SetHeightInPoints(float points)
{
    const float twips = points * 20.0f;
    if (!(twips >= 1.0f && twips <= 8190.0f)) {
        throw XlsError("alto de fila fuera de rango: " + std::to_string(points));
    }
    twips_ = static_cast<std::uint16_t>(twips + 0.5f);
}

Cell* Row::GetCell(int column) { return Find(cells_, column); }

const Cell* Row::GetCell(int column) const { return Find(cells_, column); }

}  // namespace Quenda::Platform
