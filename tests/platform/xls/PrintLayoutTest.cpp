// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "XlsReadBack.h"
#include "platform/xls/Workbook.h"
#include "platform/xls/XlsError.h"

namespace Quenda::Platform {
namespace {

using Testing::XlsReadBack;

// A sheet of `columns` wide columns with a title row and `rows` data rows.
Sheet& WideSheet(Workbook& book, const std::string& name, int columns, int rows)
{
    Sheet& sheet = book.CreateSheet(name);
    // The bound is inclusive because row 0 holds the titles: 20 data rows make 21 rows in all.
    for (int r = 0; r <= rows; ++r) {
        Row& row = sheet.CreateRow(r);
        for (int c = 0; c < columns; ++c) {
            sheet.SetColumnWidth(c, 5000);
            Cell& cell = row.CreateCell(c);
            if (r == 0) {
                cell.SetCellValue("TÍTULO " + std::to_string(c));
            } else {
                // The value encodes its position, so a misplaced cell shows up: row 1, column 0
                // holds 100 and row 2, column 3 holds 203. This stays unique while there are fewer
                // than 100 columns.
                cell.SetCellValue(r * 100.0 + c);
            }
        }
    }
    return sheet;
}

// One sheet per case goes into a single workbook, so a setting that leaked from one sheet to
// another would show. The view is checked twice, in the records themselves and in what Gnumeric
// makes of them.
TEST(PrintLayoutTest, PageSetupOfEachSheetReadsBackInBothReaders)
{
    struct Case {
        bool fit;
        bool landscape;
        bool centred;
        int firstTitle;
        int lastTitle;
    };
    // Title rows are 0-based and inclusive. The cases cover a single row, two rows that don't
    // start at the top, and -1 for a sheet on which SetRepeatingRows is not called.
    const std::vector<Case> cases = {
        {true, true, true, 0, 0},
        {true, false, false, 1, 2},
        {false, false, false, -1, -1},
    };
    Workbook book;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        Sheet& sheet = WideSheet(book, "Hoja" + std::to_string(i), 4, 3);
        sheet.SetFitToPageWidth(cases[i].fit);
        sheet.SetLandscape(cases[i].landscape);
        sheet.SetHorizontallyCentered(cases[i].centred);
        if (cases[i].firstTitle >= 0) {
            sheet.SetRepeatingRows(cases[i].firstTitle, cases[i].lastTitle);
        }
    }
    XlsReadBack file("page-setup");
    const nlohmann::json view = file.Read(book, true);
    ASSERT_EQ(view["records"]["page_setup"].size(), cases.size());
    ASSERT_EQ(view["gnumeric"]["print"].size(), cases.size()) << view["gnumeric"].dump();
    // Runs apart from the sheet index, since only sheets with title rows have an entry in the
    // names list.
    int names = 0;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        const auto& setup = view["records"]["page_setup"][i];
        EXPECT_EQ(setup["fit_to_page"], c.fit) << i;
        EXPECT_EQ(setup["fit_width"], c.fit ? 1 : 0) << i;
        // Height 0 beside width 1 means one page across and as many down as the rows need, so long
        // sheets are not squeezed onto one page.
        EXPECT_EQ(setup["fit_height"], 0) << i;
        EXPECT_EQ(setup["landscape"], c.landscape) << i;
        EXPECT_EQ(setup["valid"], true) << i;
        EXPECT_EQ(setup["paper"], 9) << i;
        EXPECT_EQ(setup["hcenter"], c.centred) << i;

        const auto& printed = view["gnumeric"]["print"][i];
        EXPECT_EQ(printed["orientation"], c.landscape ? "landscape" : "portrait") << i;
        EXPECT_EQ(printed["hcenter"], c.centred) << i;
        if (c.fit) {
            EXPECT_EQ(printed["scale"]["type"], "size_fit") << i;
            EXPECT_EQ(printed["scale"]["cols"], "1") << i;
            EXPECT_EQ(printed["scale"]["rows"], "0") << i;
        } else {
            EXPECT_NE(printed["scale"]["type"], "size_fit") << i;
        }
        if (c.firstTitle >= 0) {
            // Gnumeric prints 1-based rows and whole rows as columns A to IV. Rows 1 to 2 of the
            // second case therefore become "Hoja1!$A$2:$IV$3".
            const std::string rows = "Hoja" + std::to_string(i) + "!$A$" + std::to_string(c.firstTitle + 1) + ":$IV$" +
                                     std::to_string(c.lastTitle + 1);
            EXPECT_EQ(printed["print_titles"], rows) << i;
            // Stops the test before the index below goes past the array, which is undefined on a
            // const json value.
            ASSERT_LT(names, static_cast<int>(view["names"].size())) << view["names"].dump();
            const auto& name = view["names"][names++];
            EXPECT_EQ(name["name"], "Print_Titles");
            EXPECT_EQ(name["builtin"], true);
            EXPECT_EQ(name["scope"], static_cast<int>(i));
            // The same title rows as stored: 0-based, with columns 0 to 255 spanning the full
            // width of the sheet.
            EXPECT_EQ(name["area"], nlohmann::json::array({"Hoja" + std::to_string(i), c.firstTitle, c.lastTitle, 0, 255}));
        } else {
            EXPECT_TRUE(printed["print_titles"].is_null()) << i;
        }
    }
    // Two of the three cases have titles, so two names must have been used up; a larger list would
    // mean a name written for the sheet without titles.
    EXPECT_EQ(names, static_cast<int>(view["names"].size()));
    EXPECT_EQ(view["gnumeric"]["rc"], 0);
    // Cells are listed row by row. With four columns, index 4 is the first cell of row 1, whose
    // value is 1 * 100 + 0.
    EXPECT_EQ(view["sheets"][1]["cells"][4]["v"], 100.0);
}

TEST(PrintLayoutTest, AWideSheetFitToWidthPrintsOnePageWide)
{
    struct Case {
        bool fit;
        int pages;
    };
    // The same sheet is printed with and without the fit, so the drop from three pages to one
    // comes from that setting alone.
    for (const Case c : {Case{false, 3}, Case{true, 1}}) {
        Workbook book;
        Sheet& sheet = WideSheet(book, "Ancha", 18, 20);
        sheet.SetLandscape(true);
        sheet.SetFitToPageWidth(c.fit);
        sheet.SetRepeatingRows(0, 0);
        XlsReadBack file("wide-sheet");
        const nlohmann::json view = file.Read(book, false, true);
        EXPECT_EQ(view["pdf_pages"], c.pages) << c.fit;
        // 18 columns by 21 rows, title row included: fitting the width must change the printing
        // and leave the cells as they are.
        EXPECT_EQ(view["sheets"][0]["cells"].size(), 18u * 21u);
    }
}

TEST(PrintLayoutTest, RowsOfTheirOwnHeightReadBackInBothReaders)
{
    struct Case {
        float points;
        int twips;
    };
    // A twip is a twentieth of a point, so 12.75 points are 255 twips and 409.5 points are 8190.
    // The fractional heights show that points are not rounded to whole numbers first.
    const std::vector<Case> cases = {{16.0f, 320}, {12.75f, 255}, {30.5f, 610}, {409.5f, 8190}};
    Workbook book;
    Sheet& sheet = book.CreateSheet("Altos");
    for (std::size_t i = 0; i < cases.size(); ++i) {
        Row& row = sheet.CreateRow(static_cast<int>(i));
        row.CreateCell(0).SetCellValue("PÉREZ, ÁNGEL");
        row.SetHeightInPoints(cases[i].points);
    }
    // A row without a height of its own. The size checks below expect one entry per case, so this
    // fifth row must not be reported as having one.
    sheet.CreateRow(static_cast<int>(cases.size())).CreateCell(0).SetCellValue("sin alto propio");
    XlsReadBack file("row-heights");
    const nlohmann::json view = file.Read(book, true);
    const auto& heights = view["sheets"][0]["heights"];
    const auto& gnumeric = view["gnumeric"]["print"][0]["rows"];
    EXPECT_EQ(heights.size(), cases.size()) << heights.dump();
    EXPECT_EQ(gnumeric.size(), cases.size()) << gnumeric.dump();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(heights[std::to_string(i)], cases[i].twips) << i;
        // Gnumeric gives heights in points, hence the division: 610 / 20 = 30.5.
        EXPECT_DOUBLE_EQ(gnumeric[std::to_string(i)].get<double>(), cases[i].twips / 20.0) << i;
    }
}

TEST(PrintLayoutTest, OutOfRangeHeightsAndTitleRowsAreRefused)
{
    Workbook book;
    Sheet& sheet = book.CreateSheet("Hoja");
    Row& row = sheet.CreateRow(0);
    // Zero and negative heights are refused, and so is 409.6, just above the 409.5 that the test
    // before this one accepts.
    for (const float points : {0.0f, -1.0f, 409.6f, 1000.0f}) {
        EXPECT_THROW(row.SetHeightInPoints(points), XlsError) << points;
    }
    // Still the value of a row with no height set, so the refused calls stored nothing.
    EXPECT_EQ(row.heightInTwips(), 0);
    struct Rows {
        int first;
        int last;
    };
    // A negative start, a reversed range, and a last row equal to the row count, which is one past
    // the last 0-based row.
    for (const Rows rows : {Rows{-1, 0}, Rows{3, 2}, Rows{0, Sheet::kMaxRows}}) {
        EXPECT_THROW(sheet.SetRepeatingRows(rows.first, rows.last), XlsError) << rows.first << " " << rows.last;
    }
    EXPECT_EQ(sheet.firstRepeatingRow(), -1);
}

TEST(PrintLayoutTest, NumberFormatsAreSharedByPatternAndReadBack)
{
    Workbook book;
    const std::uint16_t twoPlaces = book.CreateDataFormat("0.00");
    EXPECT_EQ(book.CreateDataFormat("0.00"), twoPlaces);
    // The quotes make the percent sign plain text. Unquoted, it would scale the value by 100 and
    // 12.25 would show as 1225.0 %.
    const std::uint16_t percent = book.CreateDataFormat("0.0 \"%\"");
    EXPECT_NE(percent, twoPlaces);
    EXPECT_THROW(book.CreateDataFormat(""), XlsError);
    // Repeating one character gives a pattern of 256 characters, which is refused for its length
    // as the empty one above is for having none.
    EXPECT_THROW(book.CreateDataFormat(std::string(256, '0')), XlsError);
    CellStyle& fixed = book.CreateCellStyle();
    fixed.SetDataFormat(twoPlaces);
    CellStyle& share = book.CreateCellStyle();
    share.SetDataFormat(percent);
    Sheet& sheet = book.CreateSheet("Cifras");
    struct Case {
        double value;
        const CellStyle* style;
        const char* shown;
    };
    // The shown text differs from the stored number: 40.1 gains a zero, and 12.25 is rounded to
    // 12.3 with its literal sign.
    const std::vector<Case> cases = {{40.1, &fixed, "40.10"}, {3.0, &fixed, "3.00"}, {12.25, &share, "12.3 %"}};
    for (std::size_t i = 0; i < cases.size(); ++i) {
        Cell& cell = sheet.CreateRow(static_cast<int>(i)).CreateCell(0);
        cell.SetCellValue(cases[i].value);
        cell.SetCellStyle(*cases[i].style);
    }
    XlsReadBack file("number-formats");
    const nlohmann::json view = file.Read(book, true);
    const auto& csv = view["gnumeric"]["shown"][0].get<std::string>();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto& cell = view["sheets"][0]["cells"][i];
        EXPECT_EQ(cell["v"], cases[i].value) << i;
        // The cell names its XF by index and the XF carries the pattern; the first two cases share
        // "0.00".
        EXPECT_EQ(view["xfs"][cell["xf"].get<int>()]["format"], i < 2 ? "0.00" : "0.0 \"%\"") << i;
        EXPECT_NE(csv.find(cases[i].shown), std::string::npos) << csv;
    }
}

}  // namespace
}  // namespace Quenda::Platform
