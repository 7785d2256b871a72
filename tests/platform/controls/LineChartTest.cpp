// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/controls/LineChart.h"
#include "platform/locale/Locale.h"
#include "platform/runtime/Runtime.h"
#include "support/ProcessStateTest.h"

namespace Quenda::Platform {
namespace {

// Tests a line chart whose series may have gaps, held as empty optionals, one position per label.
// Labels are set first and fix the number of slots; a series is then added and read back through
// its values, texts and drawn axis.
class LineChartTest : public Quenda::Testing::ProcessStateTest {
protected:
    // The Spanish locale is needed for the decimal commas expected in the texts.
    LineChartTest() : ProcessStateTest({.locale = "es_ES", .zone = std::nullopt}) {}

    void SetUp() override {
        // The base prepares the process state first; the chart is created in the Runtime after
        // that.
        ProcessStateTest::SetUp();
        chart = &Runtime::Instance().CreateObject("chart").AddComponent<LineChart>();
    }
    LineChart* chart = nullptr;
};

TEST_F(LineChartTest, GapsStayGapsAndTheAxisSpansTheValues) {
    chart->SetLabels({"01/03", "02/03", "03/03", "04/03"});
    // Three values for four labels: the missing last one becomes a gap, as does the explicit one
    // in the middle.
    chart->AddSeries("Mejor", Color::Black(), {32.0, std::nullopt, 35.5});
    ASSERT_EQ(chart->series().size(), 1u);
    const auto& values = chart->series()[0].values;
    ASSERT_EQ(values.size(), 4u) << "padded to the slots";
    EXPECT_FALSE(values[1].has_value());
    EXPECT_FALSE(values[3].has_value());
    EXPECT_EQ(chart->PointText(0, 2), "35,5");
    EXPECT_EQ(chart->PointText(0, 1), "") << "a gap has no value";
    // 32..35.5 in round steps of 0.5.
    EXPECT_DOUBLE_EQ(chart->DrawnAxis().bottom, 32.0);
    EXPECT_DOUBLE_EQ(chart->DrawnAxis().top, 35.5);
    EXPECT_EQ(chart->DrawnAxis().tickTexts.front(), "32,0");
    EXPECT_TRUE(chart->HasValues());
}

TEST_F(LineChartTest, EmptyAndSingleValueCharts) {
    chart->SetLabels({"a", "b"});
    chart->AddSeries("Media", Color::Black(), {std::nullopt, std::nullopt});
    EXPECT_FALSE(chart->HasValues());
    // A series made only of gaps gives no range, yet the axis keeps one tick.
    EXPECT_EQ(chart->DrawnAxis().ticks.size(), 1u);
    chart->Clear();
    chart->SetLabels({"a"});
    chart->AddSeries("Media", Color::Black(), {30.0});
    EXPECT_LT(chart->DrawnAxis().bottom, 30.0) << "one value gets an axis around it";
    EXPECT_GT(chart->DrawnAxis().top, 30.0);
    // Only growth is checked, since the number of steps one Clear adds is not fixed here.
    const auto before = chart->changeCount();
    chart->Clear();
    EXPECT_GT(chart->changeCount(), before);
    // Clear drops the labels together with the series.
    EXPECT_EQ(chart->slotCount(), 0);
}

}  // namespace
}  // namespace Quenda::Platform
