// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "XlsReadBack.h"
#include "platform/xls/RichTextString.h"
#include "platform/xls/Workbook.h"

namespace Quenda::Platform {
namespace {

using Testing::XlsReadBack;

std::string Repeat(const std::string& piece, std::size_t times)
{
    std::string text;
    text.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i) {
        text += piece;
    }
    return text;
}

// Each string in column 0 of its own row; every text is read back and compared.
void ExpectTextsReadBack(const nlohmann::json& sheet, const std::vector<std::string>& texts)
{
    ASSERT_EQ(sheet["nrows"], texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const auto& cell = sheet["cells"][i];
        ASSERT_EQ(cell["r"], i);
        EXPECT_EQ(cell["v"].get<std::string>(), texts[i]) << "row " << i;
    }
}

TEST(SharedStringTableTest, LargeTableSpansSeveralContinueRecords)
{
    std::vector<std::string> texts;
    for (int i = 0; i < 3000; ++i) {
        switch (i % 4) {
        case 0: texts.push_back("salto " + std::to_string(i) + Repeat("x", i % 37)); break;
        case 1: texts.push_back("Ñandú " + std::to_string(i)); break;
        case 2: texts.push_back("€ " + std::to_string(i) + Repeat("😀", i % 23 + 1)); break;
        default: texts.push_back(Repeat("🏃", i % 29 + 1) + std::to_string(i)); break;
        }
        if (i == 1000) {
            texts.push_back(Repeat("a", 10000));
            texts.push_back(Repeat("€", 10000));
            texts.push_back(Repeat("😀", 5000));
            texts.push_back("");
        }
    }
    Workbook book;
    Sheet& sheet = book.CreateSheet("Saltos");
    for (std::size_t i = 0; i < texts.size(); ++i) {
        Row& row = sheet.CreateRow(static_cast<int>(i));
        row.CreateCell(0).SetCellValue(texts[i]);
        // The same text again: stored once, referred to twice.
        row.CreateCell(1).SetCellValue(texts[i]);
    }

    XlsReadBack file("large-sst");
    const auto view = file.Read(book, true);
    EXPECT_GE(view["records"]["sst_continues"], 5);
    EXPECT_LE(view["records"]["max_record"], 8224);
    const auto& s = view["sheets"][0];
    ASSERT_EQ(s["cells"].size(), 2 * texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(s["cells"][2 * i]["v"].get<std::string>(), texts[i]) << "row " << i;
        EXPECT_EQ(s["cells"][2 * i + 1]["v"].get<std::string>(), texts[i]) << "row " << i;
    }
    ASSERT_EQ(view["gnumeric"]["rc"], 0);
    const std::string csv = view["gnumeric"]["csv"][0];
    EXPECT_NE(csv.find(Repeat("😀", 5000)), std::string::npos);
    EXPECT_NE(csv.find("Ñandú 2997"), std::string::npos);
}

// The first string fills the SST record up to `length`, so the second one meets the record's
// end at every offset: inside a surrogate pair, between the two bytes of a UTF-16 unit, right
// after its header, and with no room for its header.
class SstBoundaryTest : public ::testing::TestWithParam<int> {};

TEST_P(SstBoundaryTest, StringsCrossingTheRecordEndReadBackWhole)
{
    const std::vector<std::string> texts{Repeat("a", static_cast<std::size_t>(GetParam())), Repeat("😀€", 40),
                                         "ñ" + Repeat("b", 9000), "tras"};
    Workbook book;
    Sheet& sheet = book.CreateSheet("Hoja");
    for (std::size_t i = 0; i < texts.size(); ++i) {
        sheet.CreateRow(static_cast<int>(i)).CreateCell(0).SetCellValue(texts[i]);
    }
    XlsReadBack file("sst-boundary-" + std::to_string(GetParam()));
    const auto view = file.Read(book, true);
    EXPECT_GE(view["records"]["sst_continues"], 1);
    ExpectTextsReadBack(view["sheets"][0], texts);
    ASSERT_EQ(view["gnumeric"]["rc"], 0);
    EXPECT_NE(view["gnumeric"]["csv"][0].get<std::string>().find(Repeat("😀€", 40)), std::string::npos);
}

// 8224 bytes of record data = 8 (counts) + 3 + length (first string) + 3 (second header) + room.
INSTANTIATE_TEST_SUITE_P(EveryOffset, SstBoundaryTest, ::testing::Range(8200, 8216));

// Formatting runs that meet the record's end at each of the four byte offsets within a run.
class RichRunBoundaryTest : public ::testing::TestWithParam<int> {};

TEST_P(RichRunBoundaryTest, RunsCrossingTheRecordEndReadBackWhole)
{
    Workbook book;
    Font& bold = book.CreateFont();
    bold.SetBold(true);
    Sheet& sheet = book.CreateSheet("Hoja");
    sheet.CreateRow(0).CreateCell(0).SetCellValue(Repeat("a", static_cast<std::size_t>(GetParam())));
    RichTextString rich(Repeat("ab", 100));
    for (int i = 0; i < 200; i += 4) {
        rich.ApplyFont(i, i + 2, bold);
    }
    sheet.CreateRow(1).CreateCell(0).SetCellValue(rich);
    sheet.CreateRow(2).CreateCell(0).SetCellValue("después");

    XlsReadBack file("rich-boundary-" + std::to_string(GetParam()));
    const auto view = file.Read(book, true);
    const auto& s = view["sheets"][0];
    ASSERT_EQ(s["cells"].size(), 3u);
    EXPECT_EQ(s["cells"][1]["v"], Repeat("ab", 100));
    const auto& runs = s["cells"][1]["runs"];
    ASSERT_EQ(runs.size(), 100u);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(runs[i][0], 2 * i);
        EXPECT_EQ(runs[i][1], i % 2 == 0 ? bold.index() : 0);
    }
    EXPECT_EQ(s["cells"][2]["v"], "después");
    EXPECT_EQ(view["gnumeric"]["rc"], 0);
}

// Runs occupy bytes 216 + length to 616 + length of the SST record: the record's end falls
// among them for these lengths.
INSTANTIATE_TEST_SUITE_P(EveryOffset, RichRunBoundaryTest, ::testing::Range(7800, 7804));

// A text added once and handed to many cells by its index gives the very bytes the cells'
// own texts give, and xlrd reads each cell's text; an index the table does not hold, or that
// of a rich text (whose gaps take its one cell's font), is refused.
TEST(SharedStringTableTest, CellsSharingAnIndexGiveTheBytesOfCellsGivenTheirTexts)
{
    const std::vector<std::string> texts{"12,35", "-", "Ñandú", "12,35", "😀 salto", "-", "12,35"};
    const auto build = [&texts](bool shared, Workbook& book) {
        Sheet& sheet = book.CreateSheet("Hoja");
        sheet.CreateRow(0).CreateCell(0).SetCellValue(RichTextString("rico"));
        for (std::size_t i = 0; i < texts.size(); ++i) {
            Cell& cell = sheet.CreateRow(static_cast<int>(i) + 1).CreateCell(0);
            if (shared) {
                cell.SetSharedString(book.SharedString(texts[i]));
            } else {
                cell.SetCellValue(texts[i]);
            }
        }
    };
    Workbook own;
    Workbook byIndex;
    build(false, own);
    build(true, byIndex);
    std::ostringstream ownBytes;
    std::ostringstream byIndexBytes;
    own.Write(ownBytes);
    byIndex.Write(byIndexBytes);
    EXPECT_EQ(byIndexBytes.str(), ownBytes.str());

    std::vector<std::string> expected{"rico"};
    expected.insert(expected.end(), texts.begin(), texts.end());
    XlsReadBack file("shared-index");
    ExpectTextsReadBack(file.Read(byIndex)["sheets"][0], expected);

    Workbook book;
    Cell& cell = book.CreateSheet("Hoja").CreateRow(0).CreateCell(0);
    cell.SetCellValue(RichTextString("rico"));
    EXPECT_THROW(cell.SetSharedString(0), XlsError) << "a rich text's entry";
    EXPECT_THROW(cell.SetSharedString(book.SharedString("uno") + 1), XlsError) << "past the table";
}

}  // namespace
}  // namespace Quenda::Platform
