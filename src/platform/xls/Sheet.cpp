// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/xls/Sheet.h"

#include <algorithm>
#include <bit>

#include "platform/xls/CompoundFile.h"
#include "platform/xls/XlsError.h"

namespace Quenda::Platform {

namespace {

// Keeps a worksheet's rows, cells, column widths and merged ranges in memory and turns them into a
// BIFF8 substream. Rows are found by number through byIndex_, and cells live in fixed blocks so
// that rows can hold pointers to them. StreamSize works out the substream's length from record
// sizes alone, while Write produces the bytes; a change to a record in one needs the same change
// in the other. WriteCells hands filled pieces of the buffer to the compound file as it goes, and
// whatever follows the last piece stays in the buffer for the caller.
constexpr std::uint16_t kBof = 0x0809;
constexpr std::uint16_t kEof = 0x000A;
constexpr std::uint16_t kDefColWidth = 0x0055;
constexpr std::uint16_t kColInfo = 0x007D;
constexpr std::uint16_t kDimensions = 0x0200;
constexpr std::uint16_t kRow = 0x0208;
constexpr std::uint16_t kBlank = 0x0201;
constexpr std::uint16_t kNumber = 0x0203;
constexpr std::uint16_t kLabelSst = 0x00FD;
constexpr std::uint16_t kWindow2 = 0x023E;
constexpr std::uint16_t kMergeCells = 0x00E5;
constexpr std::uint16_t kPrintHeaders = 0x002A;
constexpr std::uint16_t kPrintGridlines = 0x002B;
constexpr std::uint16_t kWsBool = 0x0081;
constexpr std::uint16_t kHCenter = 0x0083;
constexpr std::uint16_t kVCenter = 0x0084;
constexpr std::uint16_t kSetup = 0x00A1;

// Excel itself writes at most 1026 ranges per MERGECELLS record.
constexpr std::size_t kMergesPerRecord = 1026;
// Rows are written in blocks of 32, ROW records first, as the format lays out a cell table.
constexpr std::size_t kRowBlock = 32;
// The written records go to the file in pieces of about this size, small enough to stay in
// the processor's cache.
constexpr std::size_t kDrainBytes = 64 * 1024;

// Cells of a sheet held in one block of its storage.
constexpr std::size_t kCellsPerBlock = 4096;

// Record sizes, header included.
constexpr std::size_t kBofBytes = 20;
// Five records with one 16-bit value each (4 + 2 bytes) and SETUP with its 34 data bytes (4 + 34).
constexpr std::size_t kPageSetupBytes = 5 * 6 + 38;
constexpr std::size_t kDefColWidthBytes = 6;
constexpr std::size_t kColInfoBytes = 16;
constexpr std::size_t kDimensionsBytes = 18;
constexpr std::size_t kRowBytes = 20;
constexpr std::size_t kNumberBytes = 18;
constexpr std::size_t kLabelSstBytes = 14;
constexpr std::size_t kBlankBytes = 10;
constexpr std::size_t kWindow2Bytes = 22;
constexpr std::size_t kEofBytes = 4;

// These sizes must match what WriteCell grows the buffer by for the same kind, or StreamSize will
// differ from the bytes written.
std::size_t CellBytes(Cell::Kind kind)
{
    switch (kind) {
    case Cell::Kind::Number:
        return kNumberBytes;
    case Cell::Kind::Text:
    case Cell::Kind::RichText:
        return kLabelSstBytes;
    case Cell::Kind::Blank:
        break;
    }
    return kBlankBytes;
}

// For records whose length is known beforehand. Nothing patches it later, so the caller must
// append exactly `length` data bytes.
void Header(RecordBuffer& out, std::uint16_t id, std::uint16_t length)
{
    out.U16(id);
    out.U16(length);
}

// Reserves the whole record at once and stores fields at fixed offsets. The pointer from Grow is
// good only until the buffer grows again, so nothing may be appended before the last store.
void WriteCell(RecordBuffer& out, std::uint16_t rowNum, const Cell& cell)
{
    const auto column = static_cast<std::uint16_t>(cell.column());
    std::uint8_t* p = nullptr;
    switch (cell.kind()) {
    case Cell::Kind::Number: {
        p = out.Grow(kNumberBytes);
        RecordBuffer::Store16(p, kNumber);
        // The stored length leaves out the four header bytes: 18 - 4 = 14 here, and likewise 10
        // and 6 for the kinds below.
        RecordBuffer::Store16(p + 2, 14);
        const auto bits = std::bit_cast<std::uint64_t>(cell.numberValue());
        RecordBuffer::Store32(p + 10, static_cast<std::uint32_t>(bits));
        RecordBuffer::Store32(p + 14, static_cast<std::uint32_t>(bits >> 32));
        break;
    }
    case Cell::Kind::Text:
    case Cell::Kind::RichText:
        p = out.Grow(kLabelSstBytes);
        RecordBuffer::Store16(p, kLabelSst);
        RecordBuffer::Store16(p + 2, 10);
        RecordBuffer::Store32(p + 10, cell.stringIndex());
        break;
    case Cell::Kind::Blank:
        p = out.Grow(kBlankBytes);
        RecordBuffer::Store16(p, kBlank);
        RecordBuffer::Store16(p + 2, 6);
        break;
    }
    // Row, column and style sit at the same offsets in the three record layouts, so they are
    // stored once after the switch.
    RecordBuffer::Store16(p + 4, rowNum);
    RecordBuffer::Store16(p + 6, column);
    RecordBuffer::Store16(p + 8, cell.styleIndex());
}

}  // namespace

Sheet::Sheet(Workbook& book, std::string name) : book_(&book), name_(std::move(name))
{
    // -1 marks a column with no width of its own; 0 is a width that was really set.
    widths_.fill(-1);
}

// Returns the existing row when there is one, so calling it twice with the same index loses no
// cells.
Row& Sheet::CreateRow(int rowIndex)
{
    if (rowIndex < 0 || rowIndex >= kMaxRows) {
        throw XlsError("fila fuera del límite de 65536: " + std::to_string(rowIndex));
    }
    const auto index = static_cast<std::size_t>(rowIndex);
    if (index >= byIndex_.size()) {
        // Doubles the index so that adding rows one by one does not resize each time, capped at
        // kMaxRows. Creating rows 0, 1 and 2 in turn gives sizes 1, 2 and 4; a jump to row 100
        // gives 101.
        byIndex_.resize(std::max(index + 1, std::min<std::size_t>(byIndex_.size() * 2, kMaxRows)), nullptr);
    }
    if (byIndex_[index] == nullptr) {
        // byIndex_ and the returned reference point into rows_, so stored rows must never move.
        byIndex_[index] = &rows_.emplace_back(*this, rowIndex);
    }
    return *byIndex_[index];
}

// Null both for a row past the end of the index and for one inside it that was never created.
Row* Sheet::GetRow(int rowIndex)
{
    if (rowIndex < 0 || static_cast<std::size_t>(rowIndex) >= byIndex_.size()) {
        return nullptr;
    }
    return byIndex_[static_cast<std::size_t>(rowIndex)];
}

const Row* Sheet::GetRow(int rowIndex) const
{
    if (rowIndex < 0 || static_cast<std::size_t>(rowIndex) >= byIndex_.size()) {
        return nullptr;
    }
    return byIndex_[static_cast<std::size_t>(rowIndex)];
}

void Sheet::SetColumnWidth(int column, int width)
{
    if (column < 0 || column >= kMaxColumns) {
        throw XlsError("columna fuera del límite de 256: " + std::to_string(column));
    }
    // COLINFO stores the width in 16 bits, hence the upper bound.
    if (width < 0 || width > 0xFFFF) {
        throw XlsError("ancho de columna fuera de rango: " + std::to_string(width));
    }
    widths_[static_cast<std::size_t>(column)] = width;
}

// Answers -1 for a column outside the sheet as well as for one without a width, so callers cannot
// tell the two apart.
int Sheet::GetColumnWidth(int column) const
{
    if (column < 0 || column >= kMaxColumns) {
        return -1;
    }
    return widths_[static_cast<std::size_t>(column)];
}

// Both ends are inclusive, and a later call replaces the earlier range.
void Sheet::SetRepeatingRows(int firstRow, int lastRow)
{
    if (firstRow < 0 || lastRow < firstRow || lastRow >= kMaxRows) {
        throw XlsError("filas repetidas fuera de la hoja");
    }
    repeatFirst_ = firstRow;
    repeatLast_ = lastRow;
}

void Sheet::AddMergedRegion(const CellRangeAddress& region)
{
    if (region.firstRow < 0 || region.lastRow < region.firstRow || region.lastRow >= kMaxRows ||
        region.firstCol < 0 || region.lastCol < region.firstCol || region.lastCol >= kMaxColumns) {
        throw XlsError("región combinada fuera de la hoja");
    }
    merges_.push_back(region);
}

// Rows keep pointers to cells, so a cell must stay where it was built. A block reserves its full
// capacity up front and is left once it holds kCellsPerBlock cells, so its vector never
// reallocates.
Cell& Sheet::NewCell(int column)
{
    if (cells_.empty() || cells_.back().size() == kCellsPerBlock) {
        cells_.emplace_back().reserve(kCellsPerBlock);
    }
    return cells_.back().emplace_back(*book_, static_cast<std::uint16_t>(column));
}

// Counts the COLINFO records that WriteColumns will emit and must group columns in the same way.
// If columns 0 to 2 have width 3000 and the others none, there are two runs but only the first
// counts.
std::size_t Sheet::ColumnRuns() const
{
    std::size_t runs = 0;
    for (int first = 0; first < kMaxColumns;) {
        const int width = widths_[static_cast<std::size_t>(first)];
        int last = first;
        while (last + 1 < kMaxColumns && widths_[static_cast<std::size_t>(last + 1)] == width) {
            ++last;
        }
        runs += width >= 0 ? 1 : 0;
        first = last + 1;
    }
    return runs;
}

// Adds this sheet's text cells to textCells without resetting it, so one counter can run over
// several sheets. It reads the cell blocks directly, as order does not matter for a sum.
std::size_t Sheet::StreamSize(std::uint32_t& textCells) const
{
    std::size_t size = kBofBytes + kPageSetupBytes + kDefColWidthBytes + kColInfoBytes * ColumnRuns() + kDimensionsBytes +
                       kWindow2Bytes + kEofBytes;
    for (const Row& row : rows_) {
        // A row without cells gets no ROW record, even if it has a height; WriteCells applies the
        // same test.
        if (!row.cells().empty()) {
            size += kRowBytes;
        }
    }
    for (const std::vector<Cell>& block : cells_) {
        for (const Cell& cell : block) {
            size += CellBytes(cell.kind());
            if (cell.kind() == Cell::Kind::Text || cell.kind() == Cell::Kind::RichText) {
                ++textCells;
            }
        }
    }
    // Rounds up: 2000 regions need (2000 + 1025) / 1026 = 2 records. Each costs 6 bytes for header
    // and count, plus 8 bytes per region, 16012 in total.
    const std::size_t mergeRecords = (merges_.size() + kMergesPerRecord - 1) / kMergesPerRecord;
    return size + mergeRecords * 6 + merges_.size() * 8;
}

// WriteCells may empty the buffer, so offsets into `out` taken before this call cannot be used
// after it.
void Sheet::Write(RecordBuffer& out, CompoundFile& file, bool selected) const
{
    Header(out, kBof, 16);
    out.U16(0x0600);  // BIFF8
    out.U16(0x0010);  // worksheet
    out.U16(0x0DBB);
    out.U16(0x07CC);
    out.U32(0x00000000);
    out.U32(0x00000006);

    WritePageSetup(out);
    WriteColumns(out);
    WriteCells(out, file);

    Header(out, kWindow2, 18);
    // Gridlines, headers, zeros, default header colour and outline symbols; the first sheet
    // is also the selected and shown one.
    out.U16(static_cast<std::uint16_t>(0x00B6 | (selected ? 0x0600 : 0)));
    out.U16(0);
    out.U16(0);
    out.U16(0x0040);
    out.U16(0);
    out.U16(0);
    out.U16(0);
    out.U32(0);

    WriteMerges(out);
    Header(out, kEof, 0);
}

// Emits the same records whatever the settings, which lets StreamSize count them as the constant
// kPageSetupBytes.
void Sheet::WritePageSetup(RecordBuffer& out) const
{
    Header(out, kPrintHeaders, 2);
    out.U16(0);
    Header(out, kPrintGridlines, 2);
    out.U16(0);
    Header(out, kWsBool, 2);
    // Automatic page breaks shown, summary rows below and columns right, outline symbols;
    // fit-to-page chooses the page counts of SETUP over its scale.
    out.U16(static_cast<std::uint16_t>(0x04C1 | (fitToWidth_ ? 0x0100 : 0)));
    Header(out, kHCenter, 2);
    out.U16(centered_ ? 1 : 0);
    Header(out, kVCenter, 2);
    out.U16(0);

    Header(out, kSetup, 34);
    out.U16(9);    // A4
    out.U16(100);  // scale in percent, used when not fitting to pages
    out.U16(1);    // first page number
    out.U16(fitToWidth_ ? 1 : 0);  // pages wide
    out.U16(0);                    // pages tall: as many as needed
    // Pages down then across, the orientation given; paper size, scale and orientation valid.
    out.U16(landscape_ ? 0x0000 : 0x0002);
    out.U16(600);  // print resolution, dots per inch
    out.U16(600);
    out.F64(0.5);  // header and footer margins, inches
    out.F64(0.5);
    out.U16(1);  // copies
}

void Sheet::WriteColumns(RecordBuffer& out) const
{
    Header(out, kDefColWidth, 2);
    // The default width is counted in whole characters, whereas COLINFO below uses 1/256 of a
    // character.
    out.U16(8);
    // Neighbouring columns of equal width share one COLINFO record.
    for (int first = 0; first < kMaxColumns;) {
        const int width = widths_[static_cast<std::size_t>(first)];
        int last = first;
        while (last + 1 < kMaxColumns && widths_[static_cast<std::size_t>(last + 1)] == width) {
            ++last;
        }
        // Columns without a width get no record and so fall back to the default; a width of 0 does
        // get one.
        if (width >= 0) {
            Header(out, kColInfo, 12);
            out.U16(static_cast<std::uint16_t>(first));
            out.U16(static_cast<std::uint16_t>(last));
            out.U16(static_cast<std::uint16_t>(width));
            out.U16(Cell::kDefaultStyle);
            out.U16(0);
            out.U16(0);
        }
        first = last + 1;
    }
}

void Sheet::WriteCells(RecordBuffer& out, CompoundFile& file) const
{
    std::vector<const Row*> rows;
    rows.reserve(rows_.size());
    // Starting beyond both ends lets the first row with cells set both bounds.
    int firstColumn = kMaxColumns;
    int lastColumn = -1;
    // Walks the index and not rows_, because rows_ is in order of creation and the records have to
    // go out by ascending row number.
    for (const Row* row : byIndex_) {
        if (row != nullptr && !row->cells().empty()) {
            rows.push_back(row);
            firstColumn = std::min(firstColumn, row->cells().front()->column());
            lastColumn = std::max(lastColumn, row->cells().back()->column());
        }
    }

    Header(out, kDimensions, 14);
    if (rows.empty()) {
        out.Zeros(14);
    } else {
        out.U32(static_cast<std::uint32_t>(rows.front()->rowNum()));
        // The end bounds are exclusive: cells in rows 2 to 9 and columns 1 to 4 are written as 2,
        // 10, 1, 5.
        out.U32(static_cast<std::uint32_t>(rows.back()->rowNum() + 1));
        out.U16(static_cast<std::uint16_t>(firstColumn));
        out.U16(static_cast<std::uint16_t>(lastColumn + 1));
        out.U16(0);
    }

    // Blocks count rows that have cells, not row numbers, so 40 such rows make one block of 32 and
    // one of 8 wherever they lie.
    for (std::size_t block = 0; block < rows.size(); block += kRowBlock) {
        const std::size_t end = std::min(rows.size(), block + kRowBlock);
        for (std::size_t i = block; i < end; ++i) {
            const Row& row = *rows[i];
            std::uint8_t* p = out.Grow(20);
            RecordBuffer::Store16(p, kRow);
            RecordBuffer::Store16(p + 2, 16);
            RecordBuffer::Store16(p + 4, static_cast<std::uint16_t>(row.rowNum()));
            RecordBuffer::Store16(p + 6, static_cast<std::uint16_t>(row.cells().front()->column()));
            // The last column is exclusive here too. Reading front and back is valid because rows
            // without cells were left out above.
            RecordBuffer::Store16(p + 8, static_cast<std::uint16_t>(row.cells().back()->column() + 1));
            RecordBuffer::Store32(p + 12, 0);
            if (row.heightInTwips() == 0) {
                RecordBuffer::Store16(p + 10, 0x00FF);      // default height, not marked as custom
                RecordBuffer::Store32(p + 16, 0x000F0100);  // the reserved bit set, row format XF 15
            } else {
                // fUnsynced: the height is the row's own, kept whatever its fonts.
                RecordBuffer::Store16(p + 10, row.heightInTwips());
                RecordBuffer::Store32(p + 16, 0x000F0140);
            }
        }
        // A second pass over the same rows, so that the block's cells follow all of its ROW
        // records.
        for (std::size_t i = block; i < end; ++i) {
            const Row& row = *rows[i];
            const auto rowNum = static_cast<std::uint16_t>(row.rowNum());
            for (const Cell* cell : row.cells()) {
                WriteCell(out, rowNum, *cell);
            }
        }
        // Checked between blocks, when the records in the buffer are complete. A piece can exceed
        // kDrainBytes by up to a block, and a smaller remainder stays in `out`.
        if (out.size() >= kDrainBytes) {
            file.Append(out.data().data(), out.size());
            out.Clear();
        }
    }
}

// Writes nothing when there are no regions, in line with the zero records StreamSize counts.
void Sheet::WriteMerges(RecordBuffer& out) const
{
    for (std::size_t first = 0; first < merges_.size(); first += kMergesPerRecord) {
        const std::size_t count = std::min(kMergesPerRecord, merges_.size() - first);
        // A full record has 2 + 8 * 1026 = 8210 data bytes, within the 8224 a record may carry.
        Header(out, kMergeCells, static_cast<std::uint16_t>(2 + 8 * count));
        out.U16(static_cast<std::uint16_t>(count));
        for (std::size_t i = first; i < first + count; ++i) {
            const CellRangeAddress& region = merges_[i];
            // The format wants both rows before both columns, each bound inclusive as in the
            // region itself.
            out.U16(static_cast<std::uint16_t>(region.firstRow));
            out.U16(static_cast<std::uint16_t>(region.lastRow));
            out.U16(static_cast<std::uint16_t>(region.firstCol));
            out.U16(static_cast<std::uint16_t>(region.lastCol));
        }
    }
}

}  // namespace Quenda::Platform
