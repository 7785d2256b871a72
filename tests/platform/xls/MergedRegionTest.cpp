// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "XlsReadBack.h"
#include "platform/xls/Workbook.h"

namespace Quenda::Platform {
namespace {

using Testing::XlsReadBack;

// Builds sheets with merged regions and checks how they are stored and which ones are refused. The
// first test adds 2002 regions to one sheet, writes the workbook and compares the read-back list
// with the expected one, in the order of adding. The second gives bad ranges to an empty sheet,
// expects an exception from each and then checks that none was kept.
TEST(MergedRegionTest, TwoThousandRegionsSplitIntoRecordsOfAtMost1026)
{
    Workbook book;
    Sheet& sheet = book.CreateSheet("Saltos");
    nlohmann::json expected = nlohmann::json::array();
    for (int i = 0; i < 2000; ++i) {
        const int first = 2 * i;
        sheet.CreateRow(first).CreateCell(0).SetCellValue("SQUAT JUMP");
        sheet.CreateRow(first).CreateCell(7).SetCellValue(static_cast<double>(i));
        sheet.AddMergedRegion({first, first + 1, 0, 0});
        expected.push_back({first, first + 1, 0, 0});
    }
    // A wide region and a one-cell region, as header lines and one-jump runs give.
    sheet.AddMergedRegion({4000, 4000, 0, 9});
    sheet.AddMergedRegion({4001, 4001, 7, 7});
    expected.push_back({4000, 4000, 0, 9});
    expected.push_back({4001, 4001, 7, 7});

    XlsReadBack file("merges");
    const auto view = file.Read(book, true);
    // 2000 two-row regions plus the two below them make 2002, split as 1026 + 976.
    EXPECT_EQ(view["records"]["mergecells"], nlohmann::json({1026, 976}));
    EXPECT_EQ(view["sheets"][0]["merged"], expected);
    EXPECT_EQ(view["gnumeric"]["rc"], 0);
    EXPECT_NE(view["gnumeric"]["csv"][0].get<std::string>().find("1999"), std::string::npos);
}

TEST(MergedRegionTest, RegionsOutsideTheSheetAreErrors)
{
    Workbook book;
    Sheet& sheet = book.CreateSheet("Hoja");
    // In turn: negative first row, last row before first, last column before first, and row 65536
    // and column 256, each one past the last 0-based index.
    const CellRangeAddress bad[] = {{-1, 0, 0, 0}, {3, 2, 0, 0}, {0, 0, 5, 4}, {0, 65536, 0, 0}, {0, 0, 0, 256}};
    for (const auto& region : bad) {
        EXPECT_THROW(sheet.AddMergedRegion(region), XlsError)
            << region.firstRow << " " << region.lastRow << " " << region.firstCol << " " << region.lastCol;
    }
    EXPECT_TRUE(sheet.mergedRegions().empty());
}

}  // namespace
}  // namespace Quenda::Platform
