// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "XlsReadBack.h"
#include "platform/xls/RichTextString.h"
#include "platform/xls/Workbook.h"

namespace Quenda::Platform {
namespace {

using Testing::CellAt;
using Testing::XlsReadBack;

// Writes workbooks with mixed content and checks that readers get back the same cells, formats,
// widths and merges. An Expected row gives the position, type and value of one cell; ExpectCells
// compares a whole sheet against such rows in order, while Format follows a cell to its resolved
// font and alignments. The last test looks at the file itself: the size of a small stream, and
// equal bytes from repeated writes.
struct Expected {
    int row;
    int col;
    std::string type;
    nlohmann::json value;
};

void ExpectCells(const nlohmann::json& sheet, const std::vector<Expected>& expected)
{
    // The sizes must match before the loop indexes the cells. A failure here leaves only this
    // helper; the calling test carries on.
    ASSERT_EQ(sheet["cells"].size(), expected.size()) << sheet["cells"].dump();
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const auto& cell = sheet["cells"][i];
        EXPECT_EQ(cell["r"], expected[i].row) << i;
        EXPECT_EQ(cell["c"], expected[i].col) << i;
        EXPECT_EQ(cell["t"], expected[i].type) << i;
        EXPECT_EQ(cell["v"], expected[i].value) << i;
    }
}

// The format as a reader resolves it: font (bold, points) and alignments of a cell's XF.
std::tuple<bool, double, int, int> Format(const nlohmann::json& view, const nlohmann::json& cell)
{
    // Two lookups by index: the cell names its XF, and the XF names its font.
    const auto& xf = view["xfs"][cell["xf"].get<int>()];
    const auto& font = view["fonts"][xf["font"].get<int>()];
    return {font["bold"].get<bool>(), font["points"].get<double>(), xf["h"].get<int>(), xf["v"].get<int>()};
}

TEST(WorkbookTest, EveryKindOfContentReadsBackAsWritten)
{
    Workbook book;
    Font& bold = book.CreateFont();
    bold.SetBold(true);
    bold.SetHeightInPoints(12);
    Font& small = book.CreateFont();
    small.SetHeightInPoints(9);
    CellStyle& centred = book.CreateCellStyle();
    centred.SetAlignment(HorizontalAlignment::Center);
    centred.SetVerticalAlignment(VerticalAlignment::Center);
    centred.SetFont(bold);
    CellStyle& left = book.CreateCellStyle();
    left.SetAlignment(HorizontalAlignment::Left);
    left.SetVerticalAlignment(VerticalAlignment::Top);
    left.SetFont(small);
    CellStyle& right = book.CreateCellStyle();
    right.SetAlignment(HorizontalAlignment::Right);

    Sheet& jumps = book.CreateSheet("PÉREZ, ANA");
    Sheet& roster = book.CreateSheet("Usuarios € Ωμέγα");
    jumps.SetColumnWidth(0, 8000);
    jumps.SetColumnWidth(1, 5000);
    jumps.SetColumnWidth(2, 2200);
    jumps.SetColumnWidth(3, 2200);

    // Rows and cells made out of order still come out in order.
    Row& last = jumps.CreateRow(40);
    // Row 40 is made before row 0, and column 3 before column 1. The value -0.125 is exact in
    // binary, so it can be compared for equality.
    last.CreateCell(3).SetCellValue(-0.125);
    last.CreateCell(1).SetCellValue("último");
    Row& first = jumps.CreateRow(0);
    Cell& title = first.CreateCell(0);
    title.SetCellValue("TIPO DE SALTO");
    title.SetCellStyle(centred);
    first.CreateCell(1).SetCellValue(3.0);
    first.CreateCell(2).SetCellValue(1e300);
    // A style without a value: the cell must still be written, as a blank, or its formatting would
    // be lost.
    first.CreateCell(5).SetCellStyle(right);
    Cell& note = jumps.CreateRow(2).CreateCell(0);
    note.SetCellValue("Ñandú 中文 😀");
    note.SetCellStyle(left);
    jumps.AddMergedRegion({2, 2, 0, 4});
    // Covers rows 5 to 7, where no row or cell was made; a merge doesn't need them.
    jumps.AddMergedRegion({5, 7, 0, 0});

    // Creating a row or cell that exists returns the same object, so references taken earlier stay
    // in use and contents aren't replaced. The getters only look: row 1 and cell 4 were never
    // made, so they give null.
    EXPECT_EQ(&jumps.CreateRow(0), &first);
    EXPECT_EQ(&first.CreateCell(0), &title);
    EXPECT_EQ(jumps.GetRow(1), nullptr);
    EXPECT_EQ(first.GetCell(4), nullptr);
    EXPECT_EQ(first.GetCell(1), &first.CreateCell(1));

    roster.CreateRow(0).CreateCell(0).SetCellValue("TIPO DE SALTO");
    // Relies on the second CreateRow(0) returning the existing row; a fresh one would drop the
    // text set just above.
    roster.CreateRow(0).CreateCell(1).SetCellValue(42.0);

    XlsReadBack file("every-kind");
    const auto view = file.Read(book, true);
    EXPECT_EQ(view["biff_version"], 80);
    EXPECT_EQ(view["codepage"], 1200);
    ASSERT_EQ(view["sheets"].size(), 2u);
    const auto& s0 = view["sheets"][0];
    const auto& s1 = view["sheets"][1];
    EXPECT_EQ(s0["name"], "PÉREZ, ANA");
    EXPECT_EQ(s1["name"], "Usuarios € Ωμέγα");

    // Listed by row and then column, whatever the order of creation: row 40 comes last, with
    // column 1 before column 3.
    ExpectCells(s0, {{0, 0, "text", "TIPO DE SALTO"},
                     {0, 1, "number", 3.0},
                     {0, 2, "number", 1e300},
                     {0, 5, "blank", ""},
                     {2, 0, "text", "Ñandú 中文 😀"},
                     {40, 1, "text", "último"},
                     {40, 3, "number", -0.125}});
    ExpectCells(s1, {{0, 0, "text", "TIPO DE SALTO"}, {0, 1, "number", 42.0}});

    EXPECT_EQ(Format(view, CellAt(s0, 0, 0)), std::make_tuple(true, 12.0, 2, 1));
    EXPECT_EQ(Format(view, CellAt(s0, 2, 0)), std::make_tuple(false, 9.0, 1, 0));
    // This style sets only the horizontal alignment, so the font stays at the default 10 points,
    // not bold, and the vertical alignment at 2. The unstyled cell checked next has the same
    // defaults, with horizontal 0.
    EXPECT_EQ(Format(view, CellAt(s0, 0, 5)), std::make_tuple(false, 10.0, 3, 2));
    EXPECT_EQ(Format(view, CellAt(s0, 0, 1)), std::make_tuple(false, 10.0, 0, 2));
    EXPECT_EQ(view["fonts"][0]["name"], "Arial");

    EXPECT_EQ(s0["widths"], nlohmann::json({{"0", 8000}, {"1", 5000}, {"2", 2200}, {"3", 2200}}));
    // Widths belong to one sheet: those set on the first must not appear on the second, which set
    // none.
    EXPECT_EQ(s1["widths"], nlohmann::json::object());
    EXPECT_EQ(s0["merged"], nlohmann::json({{2, 2, 0, 4}, {5, 7, 0, 0}}));

    ASSERT_EQ(view["gnumeric"]["rc"], 0);
    ASSERT_EQ(view["gnumeric"]["csv"].size(), 2u);
    const std::string csv0 = view["gnumeric"]["csv"][0];
    EXPECT_NE(csv0.find("TIPO DE SALTO"), std::string::npos) << csv0;
    EXPECT_NE(csv0.find("Ñandú 中文 😀"), std::string::npos) << csv0;
    EXPECT_NE(csv0.find("-0.125"), std::string::npos) << csv0;
    const std::string csv1 = view["gnumeric"]["csv"][1];
    EXPECT_NE(csv1.find("42"), std::string::npos) << csv1;
}

TEST(WorkbookTest, SmallWorkbookIsPaddedAndWritingTwiceGivesTheSameBytes)
{
    Workbook book;
    book.CreateSheet("Usuarios").CreateRow(0).CreateCell(0).SetCellValue("APELLIDO");
    XlsReadBack file("small");
    const auto view = file.Read(book);
    // One short text needs far less than this; the stream is filled up to 4096 bytes, the size
    // below which a compound file would keep it in its mini stream.
    EXPECT_EQ(view["records"]["stream_bytes"], 4096);
    EXPECT_EQ(view["records"]["difat_sectors"], 0);
    EXPECT_EQ(view["sheets"][0]["cells"][0]["v"], "APELLIDO");

    std::ostringstream once;
    std::ostringstream twice;
    book.Write(once);
    book.Write(twice);
    // Writing must leave the workbook unchanged, with nothing added to its tables by the first
    // pass, and the output must not depend on the time of writing.
    EXPECT_EQ(once.str(), twice.str());
}

}  // namespace
}  // namespace Quenda::Platform
