// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include "XlsReadBack.h"
#include "platform/xls/RichTextString.h"
#include "platform/xls/Workbook.h"

namespace Quenda::Platform {
namespace {

using Testing::CellAt;
using Testing::XlsReadBack;

// Checks the limits of the workbook format at their edges: the last allowed value is accepted and
// the next one throws XlsError. Where the outcome should reach the file, the workbook is written
// and read back through XlsReadBack, which also reports the result of a second reader. Other tests
// cover the rules for sheet names and the mixing of objects from two workbooks. Refused calls must
// leave the workbook usable, because the same objects are used again afterwards.
TEST(LimitsTest, LastRowColumnAndLongestStringAreWrittenOneMoreIsAnError)
{
    Workbook book;
    Sheet& sheet = book.CreateSheet("Hoja");
    EXPECT_THROW(sheet.CreateRow(65536), XlsError);
    EXPECT_THROW(sheet.CreateRow(-1), XlsError);
    // Indexes count from 0, so 65535 and 255 are the last row and column. Writing a cell there
    // makes the file read back with 65536 rows and 256 columns.
    Row& last = sheet.CreateRow(65535);
    EXPECT_THROW(last.CreateCell(256), XlsError);
    EXPECT_THROW(last.CreateCell(-1), XlsError);
    last.CreateCell(255).SetCellValue(1.5);
    EXPECT_THROW(sheet.SetColumnWidth(256, 1000), XlsError);
    EXPECT_THROW(sheet.SetColumnWidth(0, 65536), XlsError);
    sheet.SetColumnWidth(255, 65535);

    Cell& text = sheet.CreateRow(0).CreateCell(0);
    const std::string longest(32767, 'x');
    EXPECT_THROW(text.SetCellValue(longest + "x"), XlsError);
    // Length is counted in UTF-16 units and not in bytes: 32766 plus two "€" of one unit each is
    // 32768, one too many. The emoji below takes two units and gives 32769.
    EXPECT_THROW(text.SetCellValue(std::string(32766, 'x') + "€€"), XlsError);
    EXPECT_THROW(text.SetCellValue(RichTextString(longest + "😀")), XlsError);
    EXPECT_EQ(text.kind(), Cell::Kind::Blank);  // a refused value leaves the cell as it was
    text.SetCellValue(longest);

    EXPECT_THROW(text.SetCellValue(std::nan("")), XlsError);
    EXPECT_THROW(text.SetCellValue(std::numeric_limits<double>::infinity()), XlsError);
    // The refused numbers must not have replaced the long text stored just before.
    EXPECT_EQ(text.kind(), Cell::Kind::Text);

    XlsReadBack file("limits");
    const auto view = file.Read(book, true);
    const auto& s = view["sheets"][0];
    EXPECT_EQ(s["nrows"], 65536);
    EXPECT_EQ(s["ncols"], 256);
    EXPECT_EQ(CellAt(s, 65535, 255)["v"], 1.5);
    EXPECT_EQ(CellAt(s, 0, 0)["v"].get<std::string>(), longest);
    EXPECT_EQ(s["widths"]["255"], 65535);
    EXPECT_EQ(view["gnumeric"]["rc"], 0);
}

TEST(LimitsTest, SheetNamesFollowTheFormatsRules)
{
    // The long name has 32 characters, one more than the 31 of the first good name. The reserved
    // name is refused in either case.
    const char* bad[] = {"", "12345678901234567890123456789012", "A:B", "A\\B", "A/B", "A?B", "A*B", "A[B", "A]B",
                         "'Hoja", "Hoja'", "History", "HISTORY"};
    Workbook book;
    for (const char* name : bad) {
        EXPECT_THROW(book.CreateSheet(name), XlsError) << name;
    }
    const char* good[] = {"1234567890123456789012345678901", "PÉREZ, ANA", "O'Brien", "ÑANDÚ ÇÁ", "Ωμεγα", "Саша",
                          "😀"};
    for (const char* name : good) {
        EXPECT_NO_THROW(book.CreateSheet(name)) << name;
    }
    // Names differing only in case are the same name to Excel.
    const char* duplicates[] = {"pérez, ana", "o'brien", "ñandú çá", "ΩΜΕΓΑ", "САША", "😀"};
    for (const char* name : duplicates) {
        EXPECT_THROW(book.CreateSheet(name), XlsError) << name;
    }
    // Just the seven good names count: a refused name must not leave a sheet behind.
    EXPECT_EQ(book.GetNumberOfSheets(), 7);
    // 31 characters counted in UTF-16 units: 31 "ñ" fit, 16 emoji (32 units) do not.
    std::string enye;
    std::string emoji;
    for (int i = 0; i < 31; ++i) {
        enye += "ñ";
    }
    for (int i = 0; i < 16; ++i) {
        emoji += "😀";
    }
    // These 31 letters take 62 bytes in UTF-8, so a limit counted in bytes would refuse them.
    EXPECT_NO_THROW(book.CreateSheet(enye));
    EXPECT_THROW(book.CreateSheet(emoji), XlsError);
}

TEST(LimitsTest, ObjectsOfAnotherWorkbookAndFailedStreamsAreErrors)
{
    Workbook book;
    Workbook other;
    CellStyle& style = book.CreateCellStyle();
    // Tried in both directions: a style of one workbook with a font of the other, then a cell of
    // the other with a style of the first.
    EXPECT_THROW(style.SetFont(other.CreateFont()), XlsError);
    // This also gives the second workbook the sheet it needs, so the last check fails because of
    // its stream and not for want of a sheet.
    Cell& cell = other.CreateSheet("Hoja").CreateRow(0).CreateCell(0);
    EXPECT_THROW(cell.SetCellStyle(style), XlsError);
    Font& font = book.CreateFont();
    EXPECT_THROW(font.SetHeightInPoints(0), XlsError);
    EXPECT_THROW(font.SetHeightInPoints(410), XlsError);

    std::ostringstream empty;
    EXPECT_THROW(book.Write(empty), XlsError);  // a workbook needs a sheet

    std::ofstream closed;  // never opened: every write fails
    EXPECT_THROW(other.Write(closed), XlsError);
}

}  // namespace
}  // namespace Quenda::Platform
