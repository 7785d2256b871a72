// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <array>
#include <deque>
#include <string>
#include <vector>

#include "platform/xls/Cell.h"
#include "platform/xls/CellRangeAddress.h"
#include "platform/xls/RecordBuffer.h"
#include "platform/xls/Row.h"

namespace Quenda::Platform {

class CompoundFile;
class Workbook;

/// A worksheet, made by Workbook::CreateSheet. Rows and cells live as long as the workbook.
class Sheet {
public:
    static constexpr int kMaxRows = 65536;
    static constexpr int kMaxColumns = 256;

    Sheet(Workbook& book, std::string name);
    Sheet(const Sheet&) = delete;
    Sheet& operator=(const Sheet&) = delete;

    /// The row at a 0-based index, made when missing. Throws XlsError outside 0 to 65,535.
    Row& CreateRow(int rowIndex);
    Row* GetRow(int rowIndex);
    const Row* GetRow(int rowIndex) const;

    /// Width in 1/256 of the width of one character of the default font (0 to 65,535).
    void SetColumnWidth(int column, int width);
    /// The width set for the column, or -1 when none was.
    int GetColumnWidth(int column) const;

    /// Throws XlsError for a range that is reversed or outside the sheet.
    void AddMergedRegion(const CellRangeAddress& region);
    const std::vector<CellRangeAddress>& mergedRegions() const { return merges_; }

    /// Prints the sheet one page wide and as many pages tall as its rows take.
    void SetFitToPageWidth(bool fit) { fitToWidth_ = fit; }
    void SetLandscape(bool landscape) { landscape_ = landscape; }
    /// Centres the printed sheet between the page's left and right margins.
    void SetHorizontallyCentered(bool centered) { centered_ = centered; }
    /// Rows printed again at the top of every page. Throws XlsError for a range that is
    /// reversed or outside the sheet.
    void SetRepeatingRows(int firstRow, int lastRow);
    bool landscape() const { return landscape_; }
    /// The first and last repeated rows, or -1 and -1 when none are.
    int firstRepeatingRow() const { return repeatFirst_; }
    int lastRepeatingRow() const { return repeatLast_; }

    const std::string& name() const { return name_; }

private:
    friend class Row;
    friend class Workbook;

    Cell& NewCell(int column);
    /// The most cells a row of the sheet has held, for a new row to make room for at once.
    std::size_t widestRow() const { return widestRow_; }
    void NoteRowWidth(std::size_t cells) { widestRow_ = std::max(widestRow_, cells); }
    /// The bytes of the sheet's substream (BOF to EOF); adds to `textCells` the cells that
    /// refer to the shared string table.
    std::size_t StreamSize(std::uint32_t& textCells) const;
    /// Appends the sheet's substream (BOF to EOF) to `out`, emptying `out` into `file` as it
    /// fills; what is left stays in `out`.
    void Write(RecordBuffer& out, CompoundFile& file, bool selected) const;
    void WritePageSetup(RecordBuffer& out) const;
    void WriteColumns(RecordBuffer& out) const;
    void WriteCells(RecordBuffer& out, CompoundFile& file) const;
    void WriteMerges(RecordBuffer& out) const;
    std::size_t ColumnRuns() const;

    Workbook* book_;
    std::string name_;
    std::deque<Row> rows_;
    std::vector<Row*> byIndex_;
    // The cells in blocks that never grow past their reserved room, so a cell stays where it
    // was made: a few large allocations for a sheet of any size instead of one per few cells.
    std::vector<std::vector<Cell>> cells_;
    std::array<int, kMaxColumns> widths_;
    std::vector<CellRangeAddress> merges_;
    std::size_t widestRow_ = 0;
    bool fitToWidth_ = false;
    bool landscape_ = false;
    bool centered_ = false;
    int repeatFirst_ = -1;
    int repeatLast_ = -1;
};

}  // namespace Quenda::Platform
