// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "XlsReadBack.h"
#include "platform/xls/Workbook.h"

namespace Quenda::Platform {
namespace {

using Testing::XlsReadBack;

// About 11 MB of workbook stream: its FAT needs more than the 109 sectors the header lists,
// so the rest are listed in DIFAT sectors.
TEST(CompoundFileTest, BigWorkbookListsItsFatInDifatSectors)
{
    Workbook book;
    Sheet& sheet = book.CreateSheet("Saltos");
    std::vector<std::string> texts;
    for (int i = 0; i < 170; ++i) {
        std::string text = std::to_string(i) + " ";
        while (text.size() < 3 * 32700) {
            text += "€";  // three bytes of UTF-8, one UTF-16 unit: never compressible
        }
        texts.push_back(text);
        sheet.CreateRow(i).CreateCell(0).SetCellValue(text);
    }
    XlsReadBack file("difat");
    const auto view = file.Read(book, true);
    EXPECT_GE(view["records"]["difat_sectors"], 1);
    EXPECT_GT(view["records"]["fat_sectors"], 109);
    const auto& cells = view["sheets"][0]["cells"];
    ASSERT_EQ(cells.size(), texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(cells[i]["v"].get<std::string>(), texts[i]) << i;
    }
    EXPECT_EQ(view["gnumeric"]["rc"], 0);
}

}  // namespace
}  // namespace Quenda::Platform
