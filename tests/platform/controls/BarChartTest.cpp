// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <memory>

#include "platform/controls/BarAnimation.h"
#include "platform/controls/BarChart.h"
#include "platform/controls/BarMaterial.h"
#include "platform/locale/Locale.h"
#include "platform/runtime/Runtime.h"
#include "support/ProcessStateTest.h"

namespace Quenda::Platform {
namespace {

// Drives a bar chart through its public methods and reads back values, axis, texts and colours.
// Charts are created in the shared Runtime, filled by name with one group called "Altura", and
// then read at once or after a number of frames. Slides and the animation move only with those
// frames, so their tests add up frame times to know where a bar should stand. Changes made
// directly show without a frame. Range, batch and animation settings must be in place before the
// values or frames they are meant to affect.
class BarChartTest : public Quenda::Testing::ProcessStateTest {
protected:
    // The animation goes on the same object as the chart, because it looks for its chart there on
    // its first frame. The animation member stays null unless it was asked for.
    BarChart& MakeChart(bool withAnimation = false) {
        ScreenObject& object = Runtime::Instance().CreateObject("chart");
        auto& made = object.AddComponent<BarChart>();
        if (withAnimation) animation = &object.AddComponent<BarAnimation>();
        return made;
    }
    // The group is added first because SetValue ignores a name the chart does not know yet; the
    // same holds for each category, added just before its value.
    void Bars(BarChart& chart, std::initializer_list<std::pair<const char*, double>> bars) {
        chart.AddGroup("Altura");
        for (const auto& [name, value] : bars) {
            chart.AddCategory(name, material);
            chart.SetValue(name, "Altura", value);
        }
    }
    // Moves time on by count * dt seconds in equal steps, so Frames(4, 0.25f) is one second.
    static void Frames(int count, float dt) {
        for (int i = 0; i < count; ++i) Runtime::Instance().Frame(dt);
    }

    // The three colours differ, so a colour test can tell which one was picked. Sharing one
    // material also lets GetMaterial be compared by pointer.
    std::shared_ptr<const BarMaterial> material = std::make_shared<const BarMaterial>(
        BarMaterial{{0.2f, 0.4f, 0.8f, 1.0f}, {0.3f, 0.5f, 0.9f, 1.0f}, {1.0f, 0.6f, 0.1f, 1.0f}});
    BarAnimation* animation = nullptr;
};

TEST_F(BarChartTest, HoldsValuesByCategoryAndGroupWithUniqueNames) {
    BarChart& chart = MakeChart();
    Bars(chart, {{"a", 30.0}, {"b", 12.5}, {"c", 41.0}});
    // A repeated name is refused and the first entry keeps its value: "b" still reads 12.5 below.
    EXPECT_FALSE(chart.AddCategory("b", material));
    EXPECT_FALSE(chart.AddGroup("Altura"));
    chart.SetValue("zz", "Altura", 99.0);  // unknown: ignored
    ASSERT_EQ(chart.TotalCategories(), 3);
    ASSERT_EQ(chart.TotalGroups(), 1);
    EXPECT_EQ(chart.GetCategoryName(2), "c");
    EXPECT_EQ(chart.GetGroupName(0), "Altura");
    // Index 3 is one past the last category and gives an empty name, not an error.
    EXPECT_EQ(chart.GetCategoryName(3), "");
    EXPECT_DOUBLE_EQ(chart.GetValue("b", "Altura"), 12.5);
    EXPECT_DOUBLE_EQ(chart.GetMinValue(), 12.5);
    EXPECT_DOUBLE_EQ(chart.GetMaxValue(), 41.0);
    EXPECT_EQ(chart.GetMaterial(1), material);

    chart.AddGroup("Velocidad");
    // A group added after the categories reads 0 until a value is set.
    EXPECT_DOUBLE_EQ(chart.GetValue("a", "Velocidad"), 0.0);
    // Groups and categories are cleared independently: the three categories outlive their groups.
    chart.ClearGroups();
    EXPECT_EQ(chart.TotalCategories(), 3);
    EXPECT_EQ(chart.TotalGroups(), 0);
    chart.ClearCategories();
    EXPECT_EQ(chart.TotalCategories(), 0);
    EXPECT_DOUBLE_EQ(chart.GetMinValue(), 0.0);
    EXPECT_DOUBLE_EQ(chart.GetMaxValue(), 0.0);
}

TEST_F(BarChartTest, ABatchOfChangesIsDrawnOnce) {
    BarChart& chart = MakeChart();
    // Creating the chart may already have drawn it, so the counts below are relative to this one.
    const auto before = chart.redrawCount();
    chart.StartBatch();
    // Batches nest. The first EndBatch only closes the inner one; the redraw waits for the outer
    // one, and six changes then cost a single redraw.
    chart.StartBatch();
    Bars(chart, {{"a", 1.0}, {"b", 2.0}});
    chart.EndBatch();
    EXPECT_EQ(chart.redrawCount(), before);
    chart.EndBatch();
    EXPECT_EQ(chart.redrawCount(), before + 1);
    chart.SetValue("a", "Altura", 5.0);
    EXPECT_EQ(chart.redrawCount(), before + 2);
}

TEST_F(BarChartTest, AxisFollowsTheValuesUntilFixed) {
    BarChart& chart = MakeChart();
    Bars(chart, {{"a", 30.0}, {"b", 35.0}});
    // The automatic range reaches down to zero although the smallest value is 30.
    EXPECT_DOUBLE_EQ(chart.axisMinimum(), 0.0);
    EXPECT_DOUBLE_EQ(chart.axisMaximum(), 35.0);
    // Automatic range goes off first, so the 50 set below cannot stretch the axis beyond 35.
    chart.SetAutomaticRange(false);
    chart.SetAxisRange(30.0, 35.0);
    chart.SetValue("b", "Altura", 50.0);
    EXPECT_DOUBLE_EQ(chart.axisMaximum(), 35.0);
    // Bars stand on zero even when the axis starts above it.
    EXPECT_FLOAT_EQ(chart.BarFraction(0.0), 0.0f);
    // Fractions are measured from zero and not from the axis minimum: 17.5 / 35 = 0.5, although
    // 17.5 lies below the minimum of 30.
    EXPECT_FLOAT_EQ(chart.BarFraction(17.5), 0.5f);
    EXPECT_FLOAT_EQ(chart.BarFraction(30.0), 30.0f / 35.0f);
    // A value above the axis is cut to a full bar: 50 / 35 would be about 1.43.
    EXPECT_FLOAT_EQ(chart.BarFraction(50.0), 1.0f);
}

TEST_F(BarChartTest, DrawnAxisStartsWhereTheBarsStandWithRoundTicks) {
    Locale::SetCurrent("es_ES");
    BarChart& chart = MakeChart();
    Bars(chart, {{"a", 38.5}, {"b", 32.0}});
    // The data range is 32..38.5, but the bars are drawn from zero: the axis says so.
    chart.SetAutomaticRange(false);
    chart.SetAxisRange(32.0, 38.5);
    const BarChart::Axis& axis = chart.DrawnAxis();
    EXPECT_DOUBLE_EQ(axis.bottom, 0.0);
    // 38.5 is rounded up to the next step of 5, which gives 40 and nine ticks counting zero.
    EXPECT_DOUBLE_EQ(axis.top, 40.0);
    EXPECT_EQ(axis.tickTexts, (std::vector<std::string>{"0,0", "5,0", "10,0", "15,0", "20,0", "25,0", "30,0", "35,0",
                                                        "40,0"}));
    // A bar and the tick of its value stand at the same height.
    EXPECT_FLOAT_EQ(chart.BarFraction(38.5), 38.5f / 40.0f);
    // Tick 4 is 4 * 5 = 20, half of the 40 at the top.
    EXPECT_FLOAT_EQ(chart.BarFraction(axis.ticks[4]), 0.5f);
    EXPECT_EQ(chart.ValueText(0, 0), "38,5");
    EXPECT_EQ(chart.ValueText(1, 0), "32,0");
    EXPECT_DOUBLE_EQ(chart.GetValue(1, 0), 32.0);

    Locale::SetCurrent("en_US");
    chart.SetAxisRange(0.0, 0.72);
    // The top above 0.72 is 0.8, written with a point because the locale is read when the texts
    // are made.
    EXPECT_EQ(chart.DrawnAxis().tickTexts.back(), "0.8");
    Locale::SetCurrent("es_ES");
}

TEST_F(BarChartTest, AnEmptyOrFlatChartHasOneTick) {
    BarChart& chart = MakeChart();
    EXPECT_EQ(chart.DrawnAxis().ticks.size(), 1u);
    Bars(chart, {{"a", 0.0}});
    EXPECT_DOUBLE_EQ(chart.DrawnAxis().top, 0.0);
    // Top and bottom are both zero here, so the fraction has to be a plain 0 and not the result of
    // 0 / 0.
    EXPECT_FLOAT_EQ(chart.BarFraction(0.0), 0.0f);
}

TEST_F(BarChartTest, TwoThousandBarsAreFoundByNameAndByIndex) {
    BarChart& chart = MakeChart();
    chart.AddGroup("Altura");
    for (int i = 0; i < 2000; ++i) {
        const std::string name = "run " + std::to_string(i);
        ASSERT_TRUE(chart.AddCategory(name, material));
        chart.SetValue(name, "Altura", i * 0.5);
    }
    EXPECT_FALSE(chart.AddCategory("run 1999", material));
    // 1234 * 0.5 = 617. Lookup by name and lookup by index must reach the same bar.
    EXPECT_DOUBLE_EQ(chart.GetValue("run 1234", "Altura"), 617.0);
    EXPECT_DOUBLE_EQ(chart.GetValue(1234, 0), 617.0);
    EXPECT_DOUBLE_EQ(chart.GetValue(2000, 0), 0.0) << "out of range";
    EXPECT_EQ(chart.ValueText(5, 0), Locale::FormatNumber(2.5, "0.0"));
}

TEST_F(BarChartTest, SlidesAlongTheCurveAndLandsOnTheTarget) {
    BarChart& chart = MakeChart();
    Bars(chart, {{"lineal", 0.0}, {"cuadrada", 0.0}});
    chart.SlideValue("lineal", "Altura", 40.0, 2.0f, BarChart::Linear());
    chart.SlideValue("cuadrada", "Altura", 40.0, 2.0f, [](float t) { return t * t; });
    // The target is known as soon as the slide starts, while the value itself still has to travel.
    EXPECT_DOUBLE_EQ(chart.GetTargetValue("lineal", "Altura"), 40.0);
    Frames(4, 0.25f);  // one second: half way in time
    // Half of the two seconds gives t = 0.5: the linear bar is at 0.5 * 40 = 20, the squared one
    // at 0.25 * 40 = 10.
    EXPECT_NEAR(chart.GetValue("lineal", "Altura"), 20.0, 1e-4);
    EXPECT_NEAR(chart.GetValue("cuadrada", "Altura"), 10.0, 1e-4);
    EXPECT_TRUE(chart.isSliding());
    // Two more seconds make three in all, one past the end. The bars must stop exactly on 40 and
    // not run beyond it.
    Frames(8, 0.25f);
    EXPECT_DOUBLE_EQ(chart.GetValue("lineal", "Altura"), 40.0);
    EXPECT_DOUBLE_EQ(chart.GetValue("cuadrada", "Altura"), 40.0);
    EXPECT_FALSE(chart.isSliding());
}

TEST_F(BarChartTest, SettingAValueStopsItsSlide) {
    BarChart& chart = MakeChart();
    Bars(chart, {{"a", 0.0}});
    chart.SlideValue("a", "Altura", 40.0, 1.0f, BarChart::Linear());
    chart.SetValue("a", "Altura", 7.0);
    // Two seconds would have finished the one-second slide, so a slide still alive would show 40
    // here.
    Frames(8, 0.25f);
    EXPECT_DOUBLE_EQ(chart.GetValue("a", "Altura"), 7.0);
}

TEST_F(BarChartTest, BarColourFollowsHoverAndSelection) {
    BarChart& chart = MakeChart();
    Bars(chart, {{"a", 1.0}, {"b", 2.0}});
    chart.hoveredCategory = 0;
    chart.selectedCategory = 1;
    EXPECT_EQ(chart.BarColor(0), material->hoverColor);
    EXPECT_EQ(chart.BarColor(1), material->selectedColor);
    chart.hoveredCategory = 1;
    // -1 stands for no selection.
    chart.selectedCategory = -1;
    EXPECT_EQ(chart.BarColor(0), material->baseColor);
    EXPECT_EQ(chart.BarColor(1), material->hoverColor);
}

TEST_F(BarChartTest, AnimationGrowsEveryBarFromZeroWithTheAxisHeld) {
    BarChart& chart = MakeChart(true);
    animation->Animate();  // before its first frame it has no chart: nothing happens
    Bars(chart, {{"a", 30.0}, {"b", 32.0}, {"c", 35.0}});
    EXPECT_DOUBLE_EQ(chart.GetValue("a", "Altura"), 30.0);
    EXPECT_FALSE(chart.isSliding());

    Frames(1, 0.0f);  // first frame: the animation finds its chart and animates once
    EXPECT_FALSE(chart.automaticRange());
    // The animation fixes the axis to the data range, 30 to 35, before the bars drop to zero. An
    // automatic range would shrink with them.
    EXPECT_DOUBLE_EQ(chart.axisMinimum(), 30.0);
    EXPECT_DOUBLE_EQ(chart.axisMaximum(), 35.0);
    EXPECT_DOUBLE_EQ(chart.GetValue("c", "Altura"), 0.0);
    Frames(6, 0.25f);  // 1.5 s of the default 3 s, linear
    // Half of the time gives half of the height: 35 * 0.5 = 17.5.
    EXPECT_NEAR(chart.GetValue("c", "Altura"), 17.5, 1e-4);
    EXPECT_DOUBLE_EQ(chart.axisMaximum(), 35.0);

    // A new request while bars move restarts them towards their own values.
    animation->Animate();
    // The restart must remember 35 as the goal. Taking the current 17.5 as the new target would
    // lose the real value.
    EXPECT_DOUBLE_EQ(chart.GetValue("c", "Altura"), 0.0);
    EXPECT_DOUBLE_EQ(chart.axisMaximum(), 35.0);
    // 13 * 0.25 = 3.25 s, just past the default 3 s.
    Frames(13, 0.25f);
    EXPECT_DOUBLE_EQ(chart.GetValue("a", "Altura"), 30.0);
    EXPECT_DOUBLE_EQ(chart.GetValue("b", "Altura"), 32.0);
    EXPECT_DOUBLE_EQ(chart.GetValue("c", "Altura"), 35.0);
}

TEST_F(BarChartTest, AnimationCanWaitForARequest) {
    BarChart& chart = MakeChart(true);
    // Has to be set before the first frame, which is when the animation would start by itself.
    animation->animateOnStart = false;
    animation->animationTime = 1.0f;
    Bars(chart, {{"a", 10.0}});
    // This frame is still needed: without it the animation has no chart and Animate would do
    // nothing.
    Frames(1, 0.0f);
    EXPECT_DOUBLE_EQ(chart.GetValue("a", "Altura"), 10.0);
    animation->Animate();
    EXPECT_DOUBLE_EQ(chart.GetValue("a", "Altura"), 0.0);
    Frames(2, 0.5f);
    EXPECT_DOUBLE_EQ(chart.GetValue("a", "Altura"), 10.0);
}

}  // namespace
}  // namespace Quenda::Platform
