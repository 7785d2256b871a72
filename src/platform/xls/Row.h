#pragma once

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

    int rowNum() const { return index_; }
    /// The row's cells in ascending column order.
    const std::vector<Cell*>& cells() const { return cells_; }

private:
    Sheet* sheet_;
    std::vector<Cell*> cells_;
    int index_;
};

}  // namespace Quenda::Platform
