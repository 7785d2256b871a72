// SPDX-License-Identifier: GPL-3.0-or-later
// The statistics chart's two values per run: the mean of the run's jumps and the best.
#include <gtest/gtest.h>

#include <vector>

#include "platform/controls/BarAnimation.h"
#include "platform/controls/BarChart.h"
#include "platform/locale/Locale.h"
#include "platform/locale/TimeZone.h"
#include "platform/runtime/Runtime.h"
#include "records/Entrenamiento.h"
#include "stats/FormChart.h"

namespace Quenda {
namespace {

using Platform::BarChart;
using Platform::Runtime;

// Checks that FormChart reduces the jumps of each run to a mean and a best, and that the bar chart
// shows whichever of the two is chosen. Jumps with the same Fecha make one run. The jumps are
// handed over while the object is hidden, showing it draws the means, and SetValor then redraws
// with the best.
Models::Entrenamiento Jump(std::int64_t fecha, float altura) {
    Models::Entrenamiento e;
    e.Fecha = fecha;
    e.Altura = altura;
    return e;
}

TEST(ChartValueTest, PerRunMeanOrBestWithEachValueReadable) {
    Runtime::ResetForTests();
    Platform::Locale::SetCurrent("es_ES");
    Platform::TimeZone::SetCurrent("UTC");
    Platform::ScreenObject& object = Runtime::Instance().CreateObject("chart");
    auto& chart = object.AddComponent<BarChart>();
    // Without the opening animation the bars' values can be read at once, with no frames run.
    object.AddComponent<Platform::BarAnimation>().animateOnStart = false;
    auto& form = object.AddComponent<FormChart>();
    form.chart = chart;
    object.SetActive(false);

    // Run 1: 30, 31, 35 (mean 32, best 35); run 2: 28.5 alone.
    form.SetPromedios({Jump(1000, 30.0f), Jump(1000, 31.0f), Jump(1000, 35.0f), Jump(2000, 28.5f)});
    ASSERT_EQ(form.mejores().size(), 2u);
    EXPECT_EQ(form.promedios()[0].Altura, 32.0f);
    EXPECT_EQ(form.mejores()[0].Altura, 35.0f);
    EXPECT_EQ(form.mejores()[1].Altura, 28.5f);

    object.SetActive(true);  // shown: drawn with the means
    EXPECT_EQ(chart.axisTitle, "Altura media por sesión (cm)");
    EXPECT_EQ(chart.ValueText(0, 0), "32,0");
    // Switching while shown changes the axis title and the values straight away; the run of a
    // single jump has 28,5 as both mean and best.
    form.SetValor(FormChart::Valor::Mejor);
    EXPECT_EQ(chart.axisTitle, "Mejor altura por sesión (cm)");
    ASSERT_EQ(chart.TotalCategories(), 2);
    EXPECT_EQ(chart.ValueText(0, 0), "35,0");
    EXPECT_EQ(chart.ValueText(1, 0), "28,5");
    EXPECT_DOUBLE_EQ(chart.GetTargetValue(0, 0), 35.0);
    Runtime::ResetForTests();
}

}  // namespace
}  // namespace Quenda
