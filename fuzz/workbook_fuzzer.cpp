// SPDX-License-Identifier: GPL-3.0-or-later
// The workbook writer driven by arbitrary operations: sheets with arbitrary names, texts,
// numbers, rich runs, styles, widths and merges. Refusals are XlsError; anything else thrown,
// and any crash, is a fault. A written file is a compound file; with QUENDA_FUZZ_XLS_OUT set,
// each one is also kept in that folder for the check with an independent reader.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <fuzzer/FuzzedDataProvider.h>

#include "platform/xls/Cell.h"
#include "platform/xls/CellStyle.h"
#include "platform/xls/Font.h"
#include "platform/xls/RichTextString.h"
#include "platform/xls/Row.h"
#include "platform/xls/Sheet.h"
#include "platform/xls/Workbook.h"
#include "platform/xls/XlsError.h"

using namespace Quenda::Platform;

namespace {

// Turns the input into a bounded series of workbook calls, then writes the book and checks the
// container it produced. Operate keeps lists of the sheets, fonts and styles made so far, and
// later steps pick from them by index, so a step can use only what earlier steps created. Text
// supplies the cell strings. An XlsError ends just the operation that raised it, while in the
// final write it is accepted only for a book without sheets.
std::string Text(FuzzedDataProvider& input) {
    // Mostly short texts; now and then one long enough to need CONTINUE records.
    const bool large = input.ConsumeIntegralInRange<int>(0, 15) == 0;
    std::string text = input.ConsumeRandomLengthString(large ? 40000 : 64);
    // The random string may end well before its limit, so the long case is padded to a sure
    // length: 100 bytes read get 8900 more.
    if (large && text.size() < 9000) text.append(9000 - text.size(), 'x');
    return text;
}

// Stops after 400 steps or when the input runs out. The lists hold pointers to objects the book
// hands out by reference, so those objects must keep their addresses while more are created.
void Operate(Workbook& book, FuzzedDataProvider& input) {
    std::vector<Sheet*> sheets;
    std::vector<Font*> fonts;
    std::vector<CellStyle*> styles;
    for (int step = 0; step < 400 && input.remaining_bytes() > 0; ++step) {
        try {
            // Values 3 to 8 all reach the default branch, so six choices in nine work on a sheet
            // and the other three create something.
            switch (input.ConsumeIntegralInRange<int>(0, 8)) {
            case 0:
                sheets.push_back(&book.CreateSheet(input.ConsumeRandomLengthString(40)));
                break;
            case 1: {
                Font& font = book.CreateFont();
                font.SetBold(input.ConsumeBool());
                font.SetHeightInPoints(input.ConsumeIntegral<short>());
                // Listed only once both setters have returned; a font whose height is refused is
                // never picked by later steps.
                fonts.push_back(&font);
                break;
            }
            case 2: {
                CellStyle& style = book.CreateCellStyle();
                style.SetAlignment(static_cast<HorizontalAlignment>(input.ConsumeIntegralInRange<int>(0, 3)));
                // The emptiness check must come first, because size() - 1 wraps to a huge index
                // when the list is empty.
                if (!fonts.empty()) style.SetFont(*fonts[input.ConsumeIntegralInRange<std::size_t>(0, fonts.size() - 1)]);
                styles.push_back(&style);
                break;
            }
            default: {
                if (sheets.empty()) break;
                Sheet& sheet = *sheets[input.ConsumeIntegralInRange<std::size_t>(0, sheets.size() - 1)];
                // The remainder keeps its sign, so -2 and -1 survive. Draws of 66000 and above
                // wrap to low rows, 68000 to 2000, which makes repeated rows likelier, while 65536
                // to 65999 lie past the last row of the xls format.
                const int row = input.ConsumeIntegralInRange<int>(-2, 70000) % 66000;
                // The format has columns 0 to 255, so both ends of this range fall outside it.
                const int column = input.ConsumeIntegralInRange<int>(-2, 300);
                switch (input.ConsumeIntegralInRange<int>(0, 5)) {
                case 0:
                    // The row and cell are created before the argument is evaluated (C++17 order),
                    // so a refused position leaves the text's bytes for the next step.
                    sheet.CreateRow(row).CreateCell(column).SetCellValue(Text(input));
                    break;
                case 1:
                    sheet.CreateRow(row).CreateCell(column).SetCellValue(input.ConsumeFloatingPoint<double>());
                    break;
                case 2: {
                    RichTextString rich(Text(input));
                    if (!fonts.empty()) {
                        // Both ends are drawn independently, so reversed, empty and out-of-range
                        // runs occur: a text of length 5 gives positions from -1 to 6.
                        const int start = input.ConsumeIntegralInRange<int>(-1, rich.length() + 1);
                        const int end = input.ConsumeIntegralInRange<int>(-1, rich.length() + 1);
                        rich.ApplyFont(start, end, *fonts[input.ConsumeIntegralInRange<std::size_t>(0, fonts.size() - 1)]);
                    }
                    sheet.CreateRow(row).CreateCell(column).SetCellValue(rich);
                    break;
                }
                case 3:
                    if (!styles.empty()) {
                        sheet.CreateRow(row).CreateCell(column).SetCellStyle(
                            *styles[input.ConsumeIntegralInRange<std::size_t>(0, styles.size() - 1)]);
                    }
                    break;
                case 4:
                    sheet.SetColumnWidth(column, input.ConsumeIntegralInRange<int>(-1, 70000));
                    break;
                default:
                    // The second row and column may come before the first. Braced values are
                    // evaluated left to right, so an input replays to the same region.
                    sheet.AddMergedRegion({row, input.ConsumeIntegralInRange<int>(-2, 66000), column,
                                           input.ConsumeIntegralInRange<int>(-2, 300)});
                    break;
                }
            }
            }
        } catch (const XlsError&) {
            // A refused operation leaves the workbook as it was; the next one goes on.
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    Workbook book;
    Operate(book, input);
    std::ostringstream out;
    try {
        book.Write(out);
    } catch (const XlsError&) {
        // An empty book is the one refusal allowed here. Once a sheet exists, bad operations have
        // already been refused, so the write must succeed.
        if (book.GetNumberOfSheets() > 0) std::abort();
        return 0;
    }
    const std::string bytes = out.str();
    // A compound file is made of whole 512-byte sectors, the header being the first, and begins
    // with this eight-byte signature.
    if (bytes.size() < 512 || bytes.size() % 512 != 0 || bytes.compare(0, 8, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1") != 0) {
        std::abort();
    }
    if (const char* folder = std::getenv("QUENDA_FUZZ_XLS_OUT")) {
        // Counts through all inputs of the process, so each kept file gets its own number,
        // starting at libro-1.xls.
        static int count = 0;
        std::ofstream(std::filesystem::path(folder) / ("libro-" + std::to_string(++count) + ".xls"), std::ios::binary)
            << bytes;
    }
    return 0;
}
