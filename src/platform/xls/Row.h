// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

#include "platform/xls/Cell.h"

namespace Quenda::Platform {

class Sheet;

/// One row of a sheet, made by Sheet::CreateRow; it keeps its cells in column order.
class Row {
public:
    Row(Sheet& sheet, int index) : sheet_(&sheet), index_(index) {}
    Row(const Row&) = delete;
    Row& operator=(const Row&) = delete;

    /// The cell at a 0-based column, made when missing (an existing cell is returned as it
    /// is). Throws XlsError outside columns 0 to 255.
    Cell& CreateCell(int column);
    Cell* GetCell(int column);
    const Cell* GetCell(int column) const;

    /// A height of the row's own, for text taller than the default row; throws XlsError outside
    /// 0.05 to 409.5 points, the range the format allows.
    void SetHeightInPoints(float points);
    /// The height set in twips (1/20 point), 0 when the row has the default height.
    std::uint16_t heightInTwips() const { return twips_; }

    int rowNum() const { return index_; }
    /// The row's cells in ascending column order.
    const std::vector<Cell*>& cells() const { return cells_; }

private:
    Sheet* sheet_;
    std::vector<Cell*> cells_;
    int index_;
    std::uint16_t twips_ = 0;
};

}  // namespace Quenda::Platform
