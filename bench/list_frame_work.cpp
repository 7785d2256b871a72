// SPDX-License-Identifier: GPL-3.0-or-later
// The application's own work in a frame of a long list, for counting under callgrind: the
// runtime, the layout pass and the building of ImGui's draw lists, with the rasteriser left
// out by list_frame_instructions.py (it subtracts HeadlessBackend::Render). Instrumentation
// runs only over the measured frames, after the screen is loaded and settled.
//
//   valgrind --tool=callgrind --instr-atstart=no list_frame_work ROWS FRAMES
#include <valgrind/callgrind.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "ListBenchScreen.h"
#include "platform/gui/Presenter.h"
#include "platform/log/Log.h"
#include "platform/runtime/Runtime.h"

int main(int argc, char** argv) {
    using namespace Quenda;
    if (argc != 3) {
        std::fprintf(stderr, "uso: list_frame_work FILAS CUADROS\n");
        return 2;
    }
    const int rows = std::atoi(argv[1]);
    const int frames = std::atoi(argv[2]);
    Platform::Log::SetStderr(false);
    Platform::Runtime::ResetForTests();
    Platform::Runtime& runtime = Platform::Runtime::Instance();
    Bench::ListBenchScreen screen(runtime, rows);
    std::unique_ptr<Platform::Presenter> presenter =
        Platform::Presenter::Create(runtime, Platform::Presenter::Mode::Headless, 1024, 720);
    if (!presenter) return 1;
    runtime.LoadScreen(Bench::ListBenchScreen::Name);
    for (int i = 0; i < 10; ++i) runtime.Frame(1.0f / 60.0f);
    CALLGRIND_START_INSTRUMENTATION;
    for (int i = 0; i < frames; ++i) {
        screen.ScrollStep(i);
        runtime.Frame(1.0f / 60.0f);
    }
    CALLGRIND_STOP_INSTRUMENTATION;
    presenter.reset();
    Platform::Runtime::ResetForTests();
    return 0;
}
