// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "XlsReadBack.h"
#include "platform/xls/RichTextString.h"
#include "platform/xls/Workbook.h"

namespace Quenda::Platform {
namespace {

using Testing::CellAt;
using Testing::XlsReadBack;

using Runs = std::vector<std::pair<int, int>>;

// Checks how fonts applied to ranges of a text turn into runs, first in memory and then in a
// written workbook. RunsOf reduces a text to pairs of start and font index, so that whole run
// lists can be compared at once. A run lasts until the next one starts, and font -1 marks text
// with no font applied. On reading back, that -1 has become a real font: the one of the cell's
// style, or font 0 where the cell has no style.
Runs RunsOf(const RichTextString& text)
{
    Runs runs;
    for (const auto& run : text.runs()) {
        runs.emplace_back(run.start, run.font);
    }
    return runs;
}

TEST(RichTextStringTest, AppliedRangesBecomeRunsAndRestoreTheFontAfterThem)
{
    Workbook book;
    Font& a = book.CreateFont();
    Font& b = book.CreateFont();
    const int A = a.index();
    const int B = b.index();
    struct Case {
        const char* text;
        std::vector<std::pair<int, int>> ranges;  // applied with font a, b, a, ... in turn
        Runs runs;
    };
    // Ranges are half-open and a later one wins where they overlap. With {2, 10} in A and {6, 14}
    // in B, B takes over at 6 and the text returns to -1 at 14. An empty range such as {5, 5}
    // changes nothing, and {2, 10} swallows an earlier {4, 6}. In the last case A on {5, 10} joins
    // A on {0, 5}, leaving one run from 0 up to B at 10.
    const std::vector<Case> cases{
        {"USUARIO: PÉREZ, ANA", {}, {{0, -1}}},
        {"USUARIO: PÉREZ, ANA", {{0, 8}, {9, 19}}, {{0, A}, {8, -1}, {9, B}}},
        {"01234567890123456789", {{0, 20}}, {{0, A}}},
        {"01234567890123456789", {{5, 5}}, {{0, -1}}},
        {"01234567890123456789", {{0, 20}, {5, 10}}, {{0, A}, {5, B}, {10, A}}},
        {"01234567890123456789", {{2, 10}, {6, 14}}, {{0, -1}, {2, A}, {6, B}, {14, -1}}},
        {"01234567890123456789", {{4, 6}, {2, 10}}, {{0, -1}, {2, B}, {10, -1}}},
        {"01234567890123456789", {{0, 5}, {5, 9}, {9, 12}}, {{0, A}, {5, B}, {9, A}, {12, -1}}},
        {"01234567890123456789", {{0, 5}, {10, 15}, {5, 10}}, {{0, A}, {10, B}, {15, -1}}},
    };
    for (const auto& c : cases) {
        RichTextString text(c.text);
        std::string applied;
        for (std::size_t i = 0; i < c.ranges.size(); ++i) {
            text.ApplyFont(c.ranges[i].first, c.ranges[i].second, i % 2 == 0 ? a : b);
            applied += "[" + std::to_string(c.ranges[i].first) + "," + std::to_string(c.ranges[i].second) + ")";
        }
        EXPECT_EQ(RunsOf(text), c.runs) << c.text << " " << applied;
    }
}

TEST(RichTextStringTest, IndicesCountUtf16UnitsAndOutOfRangeIsAnError)
{
    Workbook book;
    Font& font = book.CreateFont();
    RichTextString text("😀ñ");
    // The emoji is a surrogate pair and takes two units, the ñ takes one. Range 2 to 3 is thus the
    // ñ alone, and an end of 4 is past the text.
    EXPECT_EQ(text.length(), 3);
    EXPECT_NO_THROW(text.ApplyFont(2, 3, font));
    EXPECT_THROW(text.ApplyFont(-1, 1, font), XlsError);
    EXPECT_THROW(text.ApplyFont(2, 1, font), XlsError);
    EXPECT_THROW(text.ApplyFont(0, 4, font), XlsError);

    Workbook other;
    // Font indices mean something only within their own workbook. The text already holds a font of
    // the first book, so it takes neither a font of the second nor a place in one of its cells.
    EXPECT_THROW(text.ApplyFont(0, 1, other.CreateFont()), XlsError);
    Cell& cell = other.CreateSheet("Hoja").CreateRow(0).CreateCell(0);
    EXPECT_THROW(cell.SetCellValue(text), XlsError);
}

// The header line of the jump history sheet: a bold label, the space in the cell's own font
// and the value in a regular font, merged over the title columns.
TEST(RichTextStringTest, HeaderLinesReadBackWithTheirRuns)
{
    Workbook book;
    Font& bold12 = book.CreateFont();
    bold12.SetBold(true);
    bold12.SetHeightInPoints(12);
    Font& regular12 = book.CreateFont();
    regular12.SetHeightInPoints(12);
    Font& headerFont = book.CreateFont();
    headerFont.SetHeightInPoints(9);
    CellStyle& header = book.CreateCellStyle();
    header.SetAlignment(HorizontalAlignment::Left);
    header.SetVerticalAlignment(VerticalAlignment::Center);
    header.SetFont(headerFont);
    Sheet& sheet = book.CreateSheet("PÉREZ, ANA");

    const std::vector<std::pair<std::string, std::string>> lines{
        {"USUARIO:", "PÉREZ, ANA"}, {"LISTA:", "JUVENILES"}, {"EQUIPO:", "Águilas 🦅 del Sur"}};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        RichTextString text(lines[i].first + " " + lines[i].second);
        // Measured through RichTextString because ranges count UTF-16 units, while std::string
        // counts UTF-8 bytes.
        const int label = RichTextString(lines[i].first).length();
        text.ApplyFont(0, label, bold12);
        // Starts one past the label, so the space between them gets no font and falls to the
        // cell's own.
        text.ApplyFont(label + 1, text.length(), regular12);
        Cell& cell = sheet.CreateRow(static_cast<int>(i)).CreateCell(0);
        cell.SetCellValue(text);
        sheet.AddMergedRegion({static_cast<int>(i), static_cast<int>(i), 0, 9});
        cell.SetCellStyle(header);  // after the value, as the sheet builders do
    }
    RichTextString unstyled("MEJOR SJ 😀 x");
    // The emoji sits at units 9 and 10, so the range covers the whole pair without splitting it.
    unstyled.ApplyFont(9, 11, bold12);
    sheet.CreateRow(3).CreateCell(0).SetCellValue(unstyled);

    XlsReadBack file("rich-header");
    const auto view = file.Read(book, true);
    const auto& s = view["sheets"][0];
    EXPECT_EQ(s["merged"], nlohmann::json({{0, 0, 0, 9}, {1, 1, 0, 9}, {2, 2, 0, 9}}));
    const int b = bold12.index();
    const int r = regular12.index();
    const int h = headerFont.index();
    EXPECT_EQ(CellAt(s, 0, 0)["v"], "USUARIO: PÉREZ, ANA");
    // "USUARIO:" is 8 units long: bold from 0, the header font for the space at 8, regular from 9.
    // The style was set after the text, so the font of the gap can't be fixed when the value is
    // set.
    EXPECT_EQ(CellAt(s, 0, 0)["runs"], nlohmann::json({{0, b}, {8, h}, {9, r}}));
    EXPECT_EQ(CellAt(s, 1, 0)["runs"], nlohmann::json({{0, b}, {6, h}, {7, r}}));
    EXPECT_EQ(CellAt(s, 2, 0)["v"], "EQUIPO: Águilas 🦅 del Sur");
    EXPECT_EQ(CellAt(s, 2, 0)["runs"], nlohmann::json({{0, b}, {7, h}, {8, r}}));
    // Without a style the text before the first run and after the last one is font 0.
    EXPECT_EQ(CellAt(s, 3, 0)["runs"], nlohmann::json({{9, b}, {11, 0}}));
    const auto& xf = view["xfs"][CellAt(s, 0, 0)["xf"].get<int>()];
    EXPECT_EQ(xf["font"], h);
    EXPECT_EQ(xf["h"], 1);
    EXPECT_EQ(xf["v"], 1);
    EXPECT_TRUE(view["fonts"][b]["bold"].get<bool>());
    EXPECT_EQ(view["fonts"][b]["points"], 12.0);
    EXPECT_FALSE(view["fonts"][r]["bold"].get<bool>());
    ASSERT_EQ(view["gnumeric"]["rc"], 0);
    EXPECT_NE(view["gnumeric"]["csv"][0].get<std::string>().find("EQUIPO: Águilas 🦅 del Sur"), std::string::npos);
}

}  // namespace
}  // namespace Quenda::Platform
