// SPDX-License-Identifier: GPL-3.0-or-later
// A list of the records browser (rows of a fixed height with a toggle and a label, kept only in
// view) holding 50 or 50,000 rows, with the headless presenter:
// - BM_ScrollFrame: one whole frame (runtime, layout, drawing and the software rasteriser) while
//   the list scrolls by a few rows a frame; the application's own share of it is counted in
//   instructions by list_frame_instructions.py, since the rasteriser swamps a timing;
// - BM_OpenAndLeaveList: loading the screen with its rows, its first two frames, and loading
//   another screen (the teardown), as a user opening and leaving the list;
// - the heap bytes the list's data costs per row (counter bytes_por_fila of BM_OpenAndLeaveList).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "ListBenchScreen.h"
#include "platform/gui/Presenter.h"
#include "platform/log/Log.h"
#include "platform/runtime/Runtime.h"

namespace {

std::atomic<bool> counting{false};
std::atomic<std::size_t> countedBytes{0};

}  // namespace

// Not inlined, so the compiler does not pair the malloc here with the frees below.
[[gnu::noinline]] void* operator new(std::size_t size) {
    if (counting.load(std::memory_order_relaxed)) countedBytes.fetch_add(size, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new[](std::size_t size) { return ::operator new(size); }
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace Quenda;
using namespace Quenda::Platform;

void BM_ScrollFrame(benchmark::State& state) {
    Log::SetStderr(false);
    Runtime::ResetForTests();
    Runtime& runtime = Runtime::Instance();
    const int rows = static_cast<int>(state.range(0));
    Bench::ListBenchScreen screen(runtime, rows);
    std::unique_ptr<Presenter> presenter = Presenter::Create(runtime, Presenter::Mode::Headless, 1024, 720);
    if (!presenter) {
        state.SkipWithError("no headless renderer");
        return;
    }
    runtime.LoadScreen(Bench::ListBenchScreen::Name);
    for (int i = 0; i < 5; ++i) runtime.Frame(1.0f / 60.0f);
    int frame = 0;
    for (auto _ : state) {
        screen.ScrollStep(frame++);
        runtime.Frame(1.0f / 60.0f);
    }
    presenter.reset();
    Runtime::ResetForTests();
}

void BM_OpenAndLeaveList(benchmark::State& state) {
    Log::SetStderr(false);
    Runtime::ResetForTests();
    Runtime& runtime = Runtime::Instance();
    const int rows = static_cast<int>(state.range(0));
    Bench::ListBenchScreen screen(runtime, rows);
    runtime.RegisterScreen("Vacia", [](ScreenObject&) {});
    std::unique_ptr<Presenter> presenter = Presenter::Create(runtime, Presenter::Mode::Headless, 1024, 720);
    if (!presenter) {
        state.SkipWithError("no headless renderer");
        return;
    }
    for (auto _ : state) {
        // The load runs at the end of the frame; the next one starts the list and draws it.
        runtime.LoadScreen(Bench::ListBenchScreen::Name);
        runtime.Frame(1.0f / 60.0f);
        runtime.Frame(1.0f / 60.0f);
        runtime.LoadScreen("Vacia");
        runtime.Frame(1.0f / 60.0f);
    }
    // What the list's data costs a row: the items handed to Listar and the list's own entry.
    const std::vector<BasicItem> items = Bench::ListBenchScreen::Items(rows);
    runtime.LoadScreen(Bench::ListBenchScreen::Name);
    runtime.Frame(1.0f / 60.0f);
    screen.list()->Clear();
    countedBytes = 0;
    counting = true;
    screen.list()->Listar(items);
    counting = false;
    state.counters["bytes_por_fila"] = static_cast<double>(countedBytes.load()) / rows;
    presenter.reset();
    Runtime::ResetForTests();
}

}  // namespace

BENCHMARK(BM_ScrollFrame)->Arg(50)->Arg(50000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpenAndLeaveList)->Arg(50)->Arg(50000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
