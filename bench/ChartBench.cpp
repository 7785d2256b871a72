// SPDX-License-Identifier: GPL-3.0-or-later
// One frame of the statistics chart, the application's own work only: the runtime's frame (the
// chart's and its animation's Update) and building ImGui's draw lists for the chart
// (DrawBarChart inside a window, ImGui::Render), with no rasteriser behind it. A chart of
// 2,000 runs against one of 3 runs (and one of 200, where the chart already shows a window of the
// runs), interleaved in one process; the bars are drawn full grown, as a chart left on screen is.
#include <benchmark/benchmark.h>

#include <imgui.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/controls/BarAnimation.h"
#include "platform/controls/BarChart.h"
#include "platform/gui/BarChartDrawer.h"
#include "platform/locale/Locale.h"
#include "platform/locale/TimeZone.h"
#include "platform/log/Log.h"
#include "platform/runtime/Runtime.h"
#include "records/Entrenamiento.h"
#include "stats/FormChart.h"

namespace {

using namespace Quenda;
using namespace Quenda::Platform;

constexpr float kFrame = 1.0f / 60.0f;

// An ImGui context with its font atlas built and the headless window's size.
class ImGuiFrames {
public:
    ImGuiFrames() {
        _context = ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        io.DisplaySize = ImVec2(1024.0f, 720.0f);
        io.Fonts->AddFontDefault();
        unsigned char* pixels = nullptr;
        int width = 0;
        int height = 0;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    }
    ~ImGuiFrames() { ImGui::DestroyContext(_context); }
    ImGuiFrames(const ImGuiFrames&) = delete;
    ImGuiFrames& operator=(const ImGuiFrames&) = delete;

    void Frame(BarChart& chart) {
        ImGuiIO& io = ImGui::GetIO();
        io.DeltaTime = kFrame;
        ImGui::NewFrame();
        ImGui::SetNextWindowPos(ImVec2(0, 0));
        ImGui::SetNextWindowSize(io.DisplaySize);
        ImGui::Begin("chart", nullptr, ImGuiWindowFlags_NoDecoration);
        const ImVec2 min(140.0f, 400.0f);
        DrawBarChart(chart, *ImGui::GetWindowDrawList(), min, ImVec2(min.x + 720.0f, min.y + 200.0f));
        ImGui::End();
        ImGui::Render();
        benchmark::DoNotOptimize(ImGui::GetDrawData()->TotalVtxCount);
    }

private:
    ImGuiContext* _context = nullptr;
};

// A chart filled as the statistics screen fills it: one run every day, three jumps a run.
struct ChartScreen {
    explicit ChartScreen(int runs) {
        ScreenObject& object = Runtime::Instance().CreateObject("chart" + std::to_string(runs));
        chart = &object.AddComponent<BarChart>();
        object.AddComponent<BarAnimation>();
        auto& form = object.AddComponent<FormChart>();
        form.chart = *chart;
        std::vector<Models::Entrenamiento> jumps;
        for (int r = 0; r < runs; ++r) {
            for (int j = 0; j < 3; ++j) {
                Models::Entrenamiento e;
                e.Fecha = 1577869200 + static_cast<std::int64_t>(r) * 86400;
                e.Altura = 25.0f + static_cast<float>((r * 7 + j) % 15);
                jumps.push_back(e);
            }
        }
        form.SetPromedios(jumps);
        form.DrawPromedios(form.promedios());
    }
    BarChart* chart = nullptr;
};

struct Fixture {
    Fixture() {
        Log::SetStderr(false);
        Locale::SetCurrent("es_ES");
        TimeZone::SetCurrent("Europe/Madrid");
        Runtime::ResetForTests();
        small = std::make_unique<ChartScreen>(3);
        medium = std::make_unique<ChartScreen>(200);
        large = std::make_unique<ChartScreen>(2000);
        // The bars grow for 3 s; a chart left on screen has finished growing.
        for (int i = 0; i < 200; ++i) Runtime::Instance().Frame(kFrame);
    }
    ImGuiFrames imgui;
    std::unique_ptr<ChartScreen> small;
    std::unique_ptr<ChartScreen> medium;
    std::unique_ptr<ChartScreen> large;
};

Fixture& Shared() {
    static Fixture fixture;
    return fixture;
}

void BM_ChartFrame(benchmark::State& state) {
    Fixture& fixture = Shared();
    const auto& screen = state.range(0) == 3 ? fixture.small : state.range(0) == 200 ? fixture.medium : fixture.large;
    BarChart& chart = *screen->chart;
    for (auto _ : state) {
        Runtime::Instance().Frame(kFrame);
        fixture.imgui.Frame(chart);
    }
    state.counters["bars"] = chart.TotalCategories();
}

}  // namespace

BENCHMARK(BM_ChartFrame)->Arg(3)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);

// Both sizes run interleaved in random order, repetition by repetition, unless told otherwise.
int main(int argc, char** argv) {
    std::vector<char*> args(argv, argv + argc);
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    args.push_back(interleave.data());
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
